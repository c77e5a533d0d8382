// The pictures of a form: one entry per picture record in stream order, each
// a placeable metafile resource of a picture library in the program folder
// (named by bare file name, read as data, never run), or empty where loading
// failed.  The libraries and resources stay loaded as long as the set.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "document/CResourceList.h"
#include "platform/IKelDC.h"
#include "platform/KelGeometry.h"

class IMessageService;

// The rectangle a picture is played into: its natural size (the placeable
// header's box at its units per inch) from the frame's top-left corner,
// shrunk to the frame keeping its aspect ratio, then stretched and centred
// by the fit flags.
KelRect PlacePicture(const KelRect& frame, int boxWidth, int boxHeight, int unitsPerInch, int fit);

class CMetafileSet {
 public:
  struct Picture {
    const CResource* resource = nullptr;
    int boxWidth = 0;
    int boxHeight = 0;
    int unitsPerInch = 0;
  };

  // Loads "LIBRARY NAME" and appends its entry (empty on failure, with the
  // message shown after it was appended).
  void Add(const std::string& programFolder, const std::string& text, IMessageService* messages);
  std::size_t GetCount() const { return m_pictures.size(); }
  const Picture* GetAt(std::size_t index) const;
  // Plays picture index into the frame; an empty entry draws nothing.
  void Draw(IKelDC& dc, int index, const KelRect& frame, int fit) const;

 private:
  std::vector<std::unique_ptr<CPeModule>> m_libraries;
  CResourceList m_resources;
  std::vector<std::unique_ptr<Picture>> m_pictures;  // null: empty entry
};
