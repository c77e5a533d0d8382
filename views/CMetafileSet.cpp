// Loading a form's pictures by library file name and placing them in their
// frames.  A library name with a folder part is refused: pictures come from
// the program folder only.
#include "views/CMetafileSet.h"

#include "platform/CMetafilePlayer.h"
#include "platform/IMessageService.h"
#include "platform/MulDiv.h"

namespace {

// Turns picture records into drawable entries and plays them into frames of a form. Add appends a
// null entry first and fills it only when the library, the resource and its header are all usable,
// so an entry's index matches its record even after a failure. Draw looks the entry up, has
// PlacePicture turn the box sizes read by Add into a rectangle, and hands the resource's bytes to
// the player.
int ReadInt16(const BYTE* p) { return static_cast<std::int16_t>(p[0] | (p[1] << 8)); }

void Show(IMessageService* messages, const std::string& text) {
  if (messages) messages->Show(text, MsgButtons::Ok, MsgIcon::None, MsgResult::Ok);
}

}  // namespace

// Shrinks by width first, then by height, each time scaling the other side. A 2540 x 1270 box at
// 2540 units per inch is 300 x 150; in a 150 x 100 frame it becomes 150 x 75, and a fit of 0x01
// moves it down by (100 - 75) / 2 = 12.
KelRect PlacePicture(const KelRect& frame, int boxWidth, int boxHeight, int unitsPerInch, int fit) {
  if (unitsPerInch <= 0 || boxWidth <= 0 || boxHeight <= 0) return frame;
  int width = MulDiv(300, boxWidth, unitsPerInch);
  int height = MulDiv(300, boxHeight, unitsPerInch);
  if (width > frame.Width() && width > 0) {
    height = MulDiv(height, frame.Width(), width);
    width = frame.Width();
  }
  if (height > frame.Height() && height > 0) {
    width = MulDiv(width, frame.Height(), height);
    height = frame.Height();
  }
  // Stretching comes before centring, so a stretched side equals the frame's and its centring
  // offset is 0.
  if ((fit & 0x30) == 0x30) {
    width = frame.Width();
    height = frame.Height();
  } else if (fit & 0x20) {
    height = frame.Height();
  } else if (fit & 0x10) {
    width = frame.Width();
  }
  int left = frame.left, top = frame.top;
  if (fit & 0x03) top += (frame.Height() - height) / 2;
  if (fit & 0x0C) left += (frame.Width() - width) / 2;
  return {left, top, left + width, top + height};
}

void CMetafileSet::Add(const std::string& programFolder, const std::string& text, IMessageService* messages) {
  m_pictures.push_back(nullptr);
  std::size_t blank = text.find(' ');
  if (blank == std::string::npos) {
    Show(messages, "Cannot parse metafile name " + text);
    return;
  }
  const std::string library = text.substr(0, blank);
  const std::string name = text.substr(blank + 1);
  const std::string path = (programFolder.empty() ? std::string() : programFolder + "/") + library;
  std::unique_ptr<CPeModule> module;
  if (library.find_first_of("/\\") == std::string::npos && library != "." && library != "..") {
    try {
      module = CPeModule::Load(path);
    } catch (const CArchiveException&) {
      module.reset();
    }
  }
  if (!module) {
    Show(messages, "Failed to load library " + path + " for metafile " + name);
    return;
  }
  CScriptedMessages quiet;
  CResource* resource = m_resources.AddMetafile(module.get(), CResName(name), messages ? *messages : quiet);
  // Moving the pointer leaves the module at its address, which AddMetafile was given above.
  m_libraries.push_back(std::move(module));
  if (!resource || !resource->GetMetafile() || resource->GetSize() < CMetafile::kPlaceableHeaderSize) return;
  const BYTE* header = resource->GetData();
  auto picture = std::make_unique<Picture>();
  picture->resource = resource;
  // The corners are signed, so a side can come out zero or negative; PlacePicture then returns the
  // whole frame.
  picture->boxWidth = ReadInt16(header + 10) - ReadInt16(header + 6);
  picture->boxHeight = ReadInt16(header + 12) - ReadInt16(header + 8);
  picture->unitsPerInch = header[14] | (header[15] << 8);
  m_pictures.back() = std::move(picture);
}

const CMetafileSet::Picture* CMetafileSet::GetAt(std::size_t index) const {
  return index < m_pictures.size() ? m_pictures[index].get() : nullptr;
}

void CMetafileSet::Draw(IKelDC& dc, int index, const KelRect& frame, int fit) const {
  // A negative index is caught before the cast would make it huge.
  const Picture* picture = index >= 0 ? GetAt(static_cast<std::size_t>(index)) : nullptr;
  if (!picture) return;
  const KelRect target = PlacePicture(frame, picture->boxWidth, picture->boxHeight, picture->unitsPerInch, fit);
  // A damaged picture stops at its first bad record; the form goes on.
  kel::PlayPlaceableMetafile(dc, {picture->resource->GetData(), picture->resource->GetSize()}, target);
}
