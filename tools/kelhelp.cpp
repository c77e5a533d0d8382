// kelhelp OUT.HLP SOURCE...: builds the help database from topic sources
// (folders of *.topics files, or single files; format in sample/help/README.md)
// and reads every name back through the program's reader before it ends.
// kelhelp --list DB.HLP prints every name of the index with its text length.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "views/CHyperText.h"
#include "tools/lib/HelpTopicSource.h"

namespace {

int ListDatabase(const std::string& path) {
  CHyperText help;
  if (!help.Open(nullptr, path)) throw std::runtime_error(help.GetLastProblem());
  const int count = help.GetIndexNameCount();
  if (count < 0) throw std::runtime_error(help.GetLastProblem());
  for (int n = 0; n < count; ++n) {
    if (help.LoadTopicByIndex(n))
      std::printf("%s\t%zu\n", help.GetTopicName().c_str(), help.GetRawText().size());
    else
      std::printf("#%d\t%s\n", n, help.GetLastProblem().c_str());
  }
  return 0;
}

// Every name written is found again with its text (names without a topic
// are not found, as the reader must answer for them).
void VerifyDatabase(const std::string& path, const std::vector<std::string>& sources) {
  CHyperText help;
  if (!help.Open(nullptr, path)) throw std::runtime_error("cannot read back " + path + ": " + help.GetLastProblem());
  for (const std::string& source : sources) {
    for (const std::string& file : kel::tools::ListHelpTopicFiles(source)) {
      std::ifstream in(file, std::ios::binary);
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      for (const kel::tools::CHelpTopicSection& section : kel::tools::ParseHelpTopicSource(text, file))
        for (const std::string& name : section.names)
          if ((help.FindTopic(name) != FALSE) != section.hasTopic || (section.hasTopic && help.GetRawText() != section.text))
            throw std::runtime_error("read-back of " + name + " differs: " + help.GetLastProblem());
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc == 3 && std::string(argv[1]) == "--list") return ListDatabase(argv[2]);
    if (argc < 3) {
      std::fputs("usage: kelhelp OUT.HLP SOURCE...   (SOURCE: a folder of *.topics files or a file)\n"
                 "       kelhelp --list DB.HLP\n",
                 stderr);
      return 2;
    }
    const std::string out = argv[1];
    const std::vector<std::string> sources(argv + 2, argv + argc);
    kel::tools::CHelpDatabaseWriter writer;
    kel::tools::AddHelpTopicFiles(writer, sources);
    if (writer.GetNameCount() == 0) throw std::runtime_error("no topics in the sources");
    const std::vector<BYTE> bytes = writer.Build();
    {
      std::ofstream file(out, std::ios::binary | std::ios::trunc);
      file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      if (!file) throw std::runtime_error("cannot write " + out);
    }
    VerifyDatabase(out, sources);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kelhelp: %s\n", e.what());
    if (argc >= 3 && std::string(argv[1]) != "--list") std::remove(argv[1]);
    return 1;
  }
  return 0;
}
