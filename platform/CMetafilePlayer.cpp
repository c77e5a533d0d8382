// The record loop of the metafile player, with every length and object
// index checked against the bytes and the object table.
#include "platform/CMetafilePlayer.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace kel {
namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableSize = 22;
constexpr std::size_t kHeaderSize = 18;
constexpr std::size_t kMaxObjects = 1024;

// Record functions.
enum : std::uint16_t {
  META_EOF = 0x0000,
  META_SAVEDC = 0x001E,
  META_SETBKMODE = 0x0102,
  META_SETTEXTALIGN = 0x012E,
  META_RESTOREDC = 0x0127,
  META_SELECTOBJECT = 0x012D,
  META_DELETEOBJECT = 0x01F0,
  META_SETBKCOLOR = 0x0201,
  META_SETTEXTCOLOR = 0x0209,
  META_SETWINDOWORG = 0x020B,
  META_SETWINDOWEXT = 0x020C,
  META_LINETO = 0x0213,
  META_MOVETO = 0x0214,
  META_CREATEPENINDIRECT = 0x02FA,
  META_CREATEFONTINDIRECT = 0x02FB,
  META_CREATEBRUSHINDIRECT = 0x02FC,
  META_POLYGON = 0x0324,
  META_POLYLINE = 0x0325,
  META_ELLIPSE = 0x0418,
  META_RECTANGLE = 0x041B,
  META_TEXTOUT = 0x0521,
  META_ROUNDRECT = 0x061C,
  META_EXTTEXTOUT = 0x0A32,
};

std::uint16_t U16(std::span<const BYTE> b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }
int S16(std::span<const BYTE> b, std::size_t at) { return static_cast<std::int16_t>(U16(b, at)); }
std::uint32_t U32(std::span<const BYTE> b, std::size_t at) { return U16(b, at) | (std::uint32_t{U16(b, at + 2)} << 16); }

struct Font {
  int height = 0;  // metafile units, sign as stored
  bool bold = false, italic = false, underline = false;
  std::uint8_t pitchAndFamily = 0;
  std::string face;
};
using Object = std::variant<std::monostate, KelPen, KelBrush, Font>;

class CPlayer {
 public:
  CPlayer(IKelDC& dc, const KelRect& target, const MetafileBox& box) : m_dc(dc), m_target(target) {
    m_orgX = box.left;
    m_orgY = box.top;
    m_extX = box.right - box.left;
    m_extY = box.bottom - box.top;
  }

  bool Play(std::span<const BYTE> bits, std::string& error) {
    if (bits.size() < kHeaderSize) return Fail(error, "the metafile header is cut short");
    const std::uint16_t type = U16(bits, 0), headerWords = U16(bits, 2);
    if ((type != 1 && type != 2) || headerWords != 9) return Fail(error, "no metafile header");
    const std::size_t objects = U16(bits, 10);
    if (objects > kMaxObjects) return Fail(error, "too many objects");
    m_objects.assign(objects, Object{});
    std::size_t at = kHeaderSize;
    while (at < bits.size()) {
      if (bits.size() - at < 6) return Fail(error, "a record is cut short");
      const std::uint32_t words = U32(bits, at);
      if (words < 3 || words > (bits.size() - at) / 2) return Fail(error, "a record's size runs past the end");
      const std::uint16_t function = U16(bits, at + 4);
      if (function == META_EOF) return true;
      if (!Record(function, bits.subspan(at + 6, std::size_t{words} * 2 - 6))) {
        return Fail(error, "a damaged record of function " + std::to_string(function));
      }
      at += std::size_t{words} * 2;
    }
    return true;  // no end record: everything there was played
  }

 private:
  static bool Fail(std::string& error, std::string text) {
    error = std::move(text);
    return false;
  }

  // Metafile coordinates to the caller's logical units.
  int X(int x) const { return m_target.left + Scale(x - m_orgX, m_target.Width(), m_extX); }
  int Y(int y) const { return m_target.top + Scale(y - m_orgY, m_target.Height(), m_extY); }
  static int Scale(std::int64_t value, std::int64_t to, std::int64_t from) {
    if (from == 0) return 0;
    return static_cast<int>(value * to / from);
  }
  int Width(int w) const { return static_cast<int>(std::abs(Scale(w, m_target.Width(), m_extX))); }
  int Height(int h) const { return static_cast<int>(std::abs(Scale(h, m_target.Height(), m_extY))); }

  bool Record(std::uint16_t function, std::span<const BYTE> p) {
    auto need = [&](std::size_t bytes) { return p.size() >= bytes; };
    switch (function) {
      case META_SETWINDOWORG:
        if (!need(4)) return false;
        m_orgY = S16(p, 0), m_orgX = S16(p, 2);
        return true;
      case META_SETWINDOWEXT:
        if (!need(4)) return false;
        m_extY = S16(p, 0), m_extX = S16(p, 2);
        return m_extX != 0 && m_extY != 0;
      case META_SETBKMODE:
        if (!need(2)) return false;
        m_dc.SetBackgroundMode(U16(p, 0) == 1 ? KelBackgroundMode::Transparent : KelBackgroundMode::Opaque);
        return true;
      case META_SETTEXTCOLOR:
      case META_SETBKCOLOR:
        if (!need(4)) return false;
        if (function == META_SETTEXTCOLOR) m_dc.SetTextColor(KelColor::FromColorRef(U32(p, 0)));
        else m_dc.SetBackgroundColor(KelColor::FromColorRef(U32(p, 0)));
        return true;
      case META_SETTEXTALIGN:
        if (!need(2)) return false;
        m_textAlign = U16(p, 0);
        return true;
      case META_SAVEDC: m_dc.SaveState(); ++m_saved; return true;
      case META_RESTOREDC:
        if (m_saved > 0) {
          m_dc.RestoreState();
          --m_saved;
        }
        return true;
      case META_CREATEPENINDIRECT: {
        if (!need(10)) return false;
        const std::uint16_t style = U16(p, 0) & 0x0F;
        KelPen pen;
        pen.style = style == 5 ? KelPenStyle::None : style == 0 || style == 6 ? KelPenStyle::Solid : KelPenStyle::Dot;
        pen.width = Width(S16(p, 2));
        pen.color = KelColor::FromColorRef(U32(p, 6));
        return Create(pen);
      }
      case META_CREATEBRUSHINDIRECT: {
        if (!need(8)) return false;
        KelBrush brush;
        brush.hollow = U16(p, 0) == 1;
        brush.color = KelColor::FromColorRef(U32(p, 2));
        return Create(brush);
      }
      case META_CREATEFONTINDIRECT: {
        if (!need(18)) return false;
        Font font;
        font.height = S16(p, 0);
        font.bold = S16(p, 8) >= 600;
        font.italic = p[10] != 0;
        font.underline = p[11] != 0;
        font.pitchAndFamily = p[17];
        for (std::size_t i = 18; i < p.size() && i < 18 + 32 && p[i] != 0; ++i) font.face += static_cast<char>(p[i]);
        return Create(font);
      }
      case META_SELECTOBJECT: {
        if (!need(2)) return false;
        const std::size_t index = U16(p, 0);
        if (index >= m_objects.size()) return false;
        Select(m_objects[index]);
        return true;
      }
      case META_DELETEOBJECT: {
        if (!need(2)) return false;
        const std::size_t index = U16(p, 0);
        if (index >= m_objects.size()) return false;
        m_objects[index] = std::monostate{};
        return true;
      }
      case META_MOVETO:
        if (!need(4)) return false;
        m_current = {X(S16(p, 2)), Y(S16(p, 0))};
        return true;
      case META_LINETO: {
        if (!need(4)) return false;
        const KelPoint to{X(S16(p, 2)), Y(S16(p, 0))};
        m_dc.DrawLine(m_current, to);
        m_current = to;
        return true;
      }
      case META_RECTANGLE:
      case META_ELLIPSE: {
        if (!need(8)) return false;
        const KelRect rect = Rect(p, 0);
        if (function == META_RECTANGLE) m_dc.DrawRectangle(rect);
        else m_dc.DrawEllipse(rect);
        return true;
      }
      case META_ROUNDRECT:
        if (!need(12)) return false;
        m_dc.DrawRoundedRectangle(Rect(p, 4), Width(S16(p, 2)), Height(S16(p, 0)));
        return true;
      case META_POLYGON:
      case META_POLYLINE: {
        if (!need(2)) return false;
        const std::size_t count = U16(p, 0);
        if (p.size() < 2 + count * 4) return false;
        std::vector<KelPoint> points;
        points.reserve(count);
        for (std::size_t i = 0; i < count; ++i) points.push_back({X(S16(p, 2 + i * 4)), Y(S16(p, 4 + i * 4))});
        if (function == META_POLYGON) m_dc.DrawPolygon(points);
        else m_dc.DrawPolyline(points);
        return true;
      }
      case META_TEXTOUT: {
        if (!need(2)) return false;
        const std::size_t length = U16(p, 0);
        const std::size_t padded = (length + 1) & ~std::size_t{1};
        if (p.size() < 2 + padded + 4) return false;
        const std::string text(reinterpret_cast<const char*>(p.data() + 2), length);
        Text(S16(p, 2 + padded + 2), S16(p, 2 + padded), text);
        return true;
      }
      case META_EXTTEXTOUT: {
        if (!need(8)) return false;
        const int y = S16(p, 0), x = S16(p, 2);
        const std::size_t length = U16(p, 4);
        const std::uint16_t options = U16(p, 6);
        const std::size_t start = 8 + ((options & 0x06) ? 8 : 0);  // ETO_OPAQUE or ETO_CLIPPED: a rectangle
        if (p.size() < start + length) return false;
        Text(x, y, std::string(reinterpret_cast<const char*>(p.data() + start), length));
        return true;
      }
      default:
        return true;  // a record the forms' pictures do not use
    }
  }

  KelRect Rect(std::span<const BYTE> p, std::size_t at) const {
    // Stored bottom, right, top, left.
    const int x1 = X(S16(p, at + 6)), y1 = Y(S16(p, at + 4)), x2 = X(S16(p, at + 2)), y2 = Y(S16(p, at));
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
  }

  bool Create(Object object) {
    auto free = std::find_if(m_objects.begin(), m_objects.end(),
                             [](const Object& o) { return std::holds_alternative<std::monostate>(o); });
    if (free == m_objects.end()) return false;
    *free = std::move(object);
    return true;
  }

  void Select(const Object& object) {
    if (const auto* pen = std::get_if<KelPen>(&object)) m_dc.SetPen(*pen);
    if (const auto* brush = std::get_if<KelBrush>(&object)) m_dc.SetBrush(*brush);
    if (const auto* font = std::get_if<Font>(&object)) {
      KelFont kel;
      kel.faceName = font->face.empty() ? "Arial" : font->face;
      kel.pointSizeTenths = KelFont::TenthsFromLogicalHeight(std::max(1, Height(std::abs(font->height))));
      kel.bold = font->bold;
      kel.italic = font->italic;
      kel.underline = font->underline;
      kel.pitchAndFamily = font->pitchAndFamily;
      m_dc.SetFont(kel);
    }
  }

  // TA_BASELINE (24) puts y on the baseline, TA_BOTTOM (8) under the
  // descent, else y is the top; TA_CENTER (6) and TA_RIGHT (2) move x.
  void Text(int x, int y, const std::string& text) {
    KelPoint at{X(x), Y(y)};
    const KelFontMetrics metrics = m_dc.GetFontMetrics();
    const int vertical = m_textAlign & 24;
    if (vertical == 0) at.y += metrics.ascent;
    else if (vertical == 8) at.y -= metrics.descent;
    const int horizontal = m_textAlign & 6;
    if (horizontal == 6) at.x -= m_dc.GetTextExtent(text).width / 2;
    else if (horizontal == 2) at.x -= m_dc.GetTextExtent(text).width;
    m_dc.DrawText(at, text);
  }

  IKelDC& m_dc;
  KelRect m_target;
  int m_orgX = 0, m_orgY = 0, m_extX = 1, m_extY = 1;
  KelPoint m_current{0, 0};
  std::uint16_t m_textAlign = 0;
  int m_saved = 0;
  std::vector<Object> m_objects;

 public:
  int PendingSaves() const { return m_saved; }
};

}  // namespace

bool ReadPlaceableHeader(std::span<const BYTE> resource, MetafileBox& box) {
  if (resource.size() < kPlaceableSize || U32(resource, 0) != kPlaceableKey) return false;
  box.left = S16(resource, 6);
  box.top = S16(resource, 8);
  box.right = S16(resource, 10);
  box.bottom = S16(resource, 12);
  box.unitsPerInch = U16(resource, 14);
  return box.right != box.left && box.bottom != box.top;
}

bool PlayPlaceableMetafile(IKelDC& dc, std::span<const BYTE> resource, const KelRect& target, std::string* error) {
  std::string reason;
  MetafileBox box;
  bool ok = ReadPlaceableHeader(resource, box);
  if (!ok) {
    reason = "no placeable metafile";
  } else {
    dc.SaveState();
    CPlayer player(dc, target, box);
    ok = player.Play(resource.subspan(kPlaceableSize), reason);
    for (int i = player.PendingSaves(); i > 0; --i) dc.RestoreState();
    dc.RestoreState();
  }
  if (!ok && error) *error = reason;
  return ok;
}

}  // namespace kel
