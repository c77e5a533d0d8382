// libFuzzer target: any bytes as the settings file.  Reading must never raise
// a wxWidgets assertion (at start-up it would stop the program with a
// dialog), every key reads as text or as missing, and the profile can be
// written again and reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include <wx/fileconf.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "platform/CFrameSettings.h"
#include "shell/CWxConfigSettings.h"

namespace {

void AbortOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg) {
  std::fprintf(stderr, "wx assertion: %s:%d %s: %s %s\n", file.utf8_str().data(), line, func.utf8_str().data(),
               cond.utf8_str().data(), msg.utf8_str().data());
  std::abort();
}

std::string ProfilePath() {
  static const std::string path = [] {
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder && *folder ? folder : "/tmp") + "/kel-fuzz-settings-" + std::to_string(::getpid()) + ".conf";
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static wxInitializer initializer;
  wxSetAssertHandler(AbortOnAssert);
  wxLog::EnableLogging(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = ProfilePath();
  if (FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
  CWxConfigSettings settings(path);
  const CFrameSettings frame = CFrameSettings::Load(settings);
  (void)frame;
  for (const char* section : {"Settings", "GridLayout", "EditLayout", "User"})
    for (const char* key : {"ZoomScale", "Font", "FontSize", "Name", "ClientsDirectory", "top"})
      (void)settings.ReadText(section, key);
  // Written again (to memory) and read back: the same keys.
  wxMemoryOutputStream written;
  if (!settings.Config().Save(written, wxConvUTF8)) std::abort();
  std::string text(written.GetSize(), '\0');
  written.CopyTo(text.data(), text.size());
  wxMemoryInputStream again(text.data(), text.size());
  wxFileConfig reread(again, wxConvUTF8);
  reread.SetExpandEnvVars(false);
  for (const char* key : {"/Settings/ZoomScale", "/GridLayout/Font", "/User/Name"}) {
    wxString first;
    wxString second;
    if (settings.Config().Read(key, &first) != reread.Read(key, &second) || first != second) std::abort();
  }
  std::remove(path.c_str());
  return 0;
}
