#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz/ with clang (address and
# undefined-behaviour sanitizers) in build-fuzz/, seeds each from inputs made
# by the project's own tools, and runs each for a bounded time.  Any finding
# fails the script.
#   scripts/fuzz.sh [SECONDS]      (or KEL_FUZZ_SECONDS; default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-${KEL_FUZZ_SECONDS:-60}}
out=build-fuzz
mkdir -p "$out/obj"
CXX=${KEL_FUZZ_CXX:-clang++}
flags=(-std=c++20 -O1 -g -I. -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)

# Only the sources the targets need.
declare -A target_sources=(
  [FuzzPeModule]="platform/CPeModule.cpp platform/CResName.cpp platform/KelText.cpp platform/NumberText.cpp platform/KelExceptions.cpp"
  [FuzzExplode]="platform/DclCodec.cpp platform/Crc32.cpp document/CCompress.cpp platform/KelExceptions.cpp"
  [FuzzCompoundFile]="platform/CCompoundFile.cpp platform/CCompoundFileTree.cpp platform/KelText.cpp platform/KelExceptions.cpp"
  [FuzzClientContents]="$(echo document/*.cpp datasheet/*.cpp platform/*.cpp calc/*.cpp)"
  [FuzzFormDef]="shell/core/CFormDef.cpp shell/core/LogFont.cpp platform/NumberText.cpp platform/KelExceptions.cpp"
  [FuzzMetafile]="platform/CMetafilePlayer.cpp platform/CRecordingDC.cpp platform/IKelDC.cpp platform/CPageMapping.cpp platform/MulDiv.cpp"
  [FuzzReportScript]="$(echo document/*.cpp datasheet/*.cpp platform/*.cpp calc/*.cpp report/*.cpp) tools/lib/DictionaryCompiler.cpp tools/lib/CPeWriter.cpp"
  [FuzzHelpDatabase]="$(echo document/*.cpp datasheet/*.cpp platform/*.cpp calc/*.cpp import/*.cpp) shell/core/CChoiceTable.cpp shell/core/CHyperText.cpp shell/core/CHyperTextField.cpp shell/core/HelpScript.cpp"
  [FuzzCamsFile]="import/CamsFiles.cpp document/CDate.cpp platform/KelText.cpp platform/NumberText.cpp platform/KelExceptions.cpp"
  [FuzzServiceReply]="import/FormEncoding.cpp import/CWebServices.cpp import/CAggregationSession.cpp document/IDocumentHost.cpp document/CDate.cpp platform/KelText.cpp platform/NumberText.cpp platform/WipeText.cpp platform/KelExceptions.cpp"
)
# Libraries beyond the sources, as compiler and linker flags.
declare -A target_libraries=(
  [FuzzCompoundFile]="$(pkg-config --cflags --libs libgsf-1)"
  [FuzzClientContents]="$(pkg-config --cflags --libs libgsf-1)"
  [FuzzReportScript]="$(pkg-config --cflags --libs libgsf-1)"
  [FuzzHelpDatabase]="$(pkg-config --cflags --libs libgsf-1 libcurl pugixml libcrypto)"
  [FuzzServiceReply]="$(pkg-config --cflags --libs pugixml libcrypto)"
)
# The targets build side by side (each is one compiler run over its sources).
pids=()
for target in "${!target_sources[@]}"; do
  echo "fuzz: building $target"
  # shellcheck disable=SC2086
  "$CXX" "${flags[@]}" -o "$out/$target" "tests/fuzz/$target.cpp" ${target_sources[$target]} ${target_libraries[$target]:-} \
    >"$out/$target.build.log" 2>&1 &
  pids+=("$!:$target")
done
for entry in "${pids[@]}"; do
  if ! wait "${entry%%:*}"; then
    cat "$out/${entry#*:}.build.log" >&2
    echo "fuzz: building ${entry#*:} failed" >&2
    exit 1
  fi
done

# Seeds: modules written by kelmodule (and by windres when present), streams
# and blocks written by the codec, made by a normal build of the tools.
seeds=$out/seeds
rm -rf "$seeds" && mkdir -p "$seeds/FuzzClientContents" "$seeds/FuzzPeModule" "$seeds/FuzzExplode" "$seeds/FuzzCompoundFile" "$seeds/FuzzFormDef" "$seeds/FuzzHelpDatabase" "$seeds/FuzzCamsFile" "$seeds/FuzzServiceReply" "$seeds/FuzzReportScript" "$seeds/FuzzMetafile"
if [ ! -x build/tools/kelmodule ]; then
  cmake -S . -B build -G Ninja >/dev/null
fi
cmake --build build --target kelmodule kelhelp sample_help kel_test_fixtures sample_program >/dev/null
cp build/sample/pictures/*.wmf "$seeds/FuzzMetafile/"
cp build/sample/forms/QUVFRM*/FORM_DEF_*.bin "$seeds/FuzzFormDef/"
cp build/fixtures/*.DLL "$seeds/FuzzPeModule/"
printf 'one' >"$seeds/one.bin"
printf 'RT_RCDATA #1 0 one.bin\nFORM_DEF F_GLOBAL 0x409 one.bin\n' >"$seeds/m.manifest"
build/tools/kelmodule -o "$seeds/FuzzPeModule/SMALL.DLL" "$seeds/m.manifest"
printf '\x00\x04\x82\x24\x25\x8f\x80\x7f' >"$seeds/FuzzExplode/sample"
"$CXX" -std=c++20 -O1 -I. -o "$out/make_seeds" -x c++ - platform/DclCodec.cpp platform/Crc32.cpp \
  document/CCompress.cpp platform/KelExceptions.cpp <<'CPP'
#include <fstream>
#include <string>
#include "document/CCompress.h"
int main(int, char** argv) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += "Retirement plan, page " + std::string(1, char('a' + i % 26)) + "\r\n";
  const std::string inputs[] = {"", "A", text.substr(0, 100), text.substr(0, 2048), text, text + "\xE9"};
  int n = 0;
  for (const std::string& s : inputs) {
    CCompress c;
    c.CompressBuffer({reinterpret_cast<const BYTE*>(s.data()), s.size()});
    std::ofstream(std::string(argv[1]) + "/block" + std::to_string(n++), std::ios::binary)
        .write(reinterpret_cast<const char*>(c.GetData()), static_cast<std::streamsize>(c.GetSize()));
    std::ofstream(std::string(argv[1]) + "/stream" + std::to_string(n++), std::ios::binary)
        .write(reinterpret_cast<const char*>(c.GetData()) + 12, static_cast<std::streamsize>(c.GetSize() - 12));
  }
}
CPP
"$out/make_seeds" "$seeds/FuzzExplode"
# Compound files of the current and the legacy client-file layouts.
# shellcheck disable=SC2046
"$CXX" -std=c++20 -O1 -I. -o "$out/make_compound_seeds" -x c++ - platform/CCompoundFile.cpp \
  platform/CCompoundFileTree.cpp platform/KelText.cpp platform/KelExceptions.cpp $(pkg-config --cflags --libs libgsf-1) <<'CPP'
#include <fstream>
#include <string>
#include "platform/CCompoundFileTree.h"
void Save(const kel::CCompoundFileTree& tree, const std::string& path) {
  const std::vector<BYTE> bytes = tree.Write();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
int main(int, char** argv) {
  const std::string folder = argv[1];
  kel::CCompoundFileTree current;
  current.SetClassId({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  current.SetStream("Contents", std::vector<BYTE>(6000, 0x41));
  Save(current, folder + "/current");
  kel::CCompoundFileTree legacy;
  legacy.SetStream("Contents", {});
  legacy.SetStream("QUVDBS", std::vector<BYTE>(300, 0x42));
  legacy.SetStorage("General").SetStream("Version", {6, 0, '2', '0', '0', '0', '.', '1'});
  legacy.SetStorage("Itemize").SetStream("Costs", std::vector<BYTE>(5000, 0x43));
  Save(legacy, folder + "/legacy");
}
CPP
"$out/make_compound_seeds" "$seeds/FuzzCompoundFile"
# "Contents" streams: every section once, and a password without its end tag.
sig='\x08\x92\x11\x2c\xf4\xdd\xcd\x4a\x9c\xb5\x99\x3b\x23\x81\x43\x65'
printf "$sig"'\x0e<KEL-DOCUMENT>\x062026.0\x0a<PASSWORD>\x02\x9e\x9d\x0b</PASSWORD>\x0a<DATASETS>\x06QUVDBS\x01X\0\0\0\0\x01\0\0\0\0\0\0\0\x04\x40\x01T\0\0\x20\0\x02\0\x02Hi\0\x01\0\0\0\0\0\x0b</DATASETS>\x0e<ITEMIZATIONS>\x05COSTS\x02\0\0\0\x04a\tb\n\x02c\n\x0f</ITEMIZATIONS>\x11<RECOMMENDATIONS>\x03Buy\x12</RECOMMENDATIONS>\x0f<PLANNERSNOTES>\0\x10</PLANNERSNOTES>\x13<REPORT_SELECTIONS>\x08PLAN.WIN\x01\0\0\0\x01A\0\0\0\0\x01\0\0\0\x05Value\0\0\0\0\x14</REPORT_SELECTIONS>\x0f</KEL-DOCUMENT>' >"$seeds/FuzzClientContents/full"
printf "$sig"'\x0e<KEL-DOCUMENT>\x062009.1\x0a<PASSWORD>\x01\x00\x0a<DATASETS>\x0b</DATASETS>\x0f</KEL-DOCUMENT>' >"$seeds/FuzzClientContents/password"
# Report scripts: the sample reports, their include file, and small scripts
# of every statement family.
cp sample/reports/*.win sample/reports/*.inc "$seeds/FuzzReportScript/"
printf 'DEFINE M 1+\nSUBROUTINE s(a, b)\nPRINT a * b AS ",%%8.2f" KIDS[a]\nENDSUBROUTINE\nFOR i = 0, 2 DO s(i, M 2) ENDFOR\n' >"$seeds/FuzzReportScript/calls"
printf 'EXECUTE "PRINT " NAME ;\nIF REGEXP(NAME, "^{\\w}\\b", "i") THEN PRINT DOB AS DATE STRING ELSE PRINT MAKEPHRASE("a", NAME, 1) ENDIF\n' >"$seeds/FuzzReportScript/execute"
# Help databases written by kelhelp: the sample program's and a small one.
cp build/program/QUVHELP.HLP "$seeds/FuzzHelpDatabase/"
printf '@@ A\nHi [i]\n@@- =d\n@@ i.`CHILD_NAME[i]\nChild [i+1]\n' >"$seeds/small.topics"
build/tools/kelhelp "$seeds/FuzzHelpDatabase/SMALL.HLP" "$seeds/small.topics"

# Import files and recorded web-service replies.
cp build/program/Import/dbCAMS/cam-*.txt "$seeds/FuzzCamsFile/"
cp tests/import/replies/*.xml "$seeds/FuzzServiceReply/"
printf 'result=0&resultMsg=OK&auth=0123' >"$seeds/FuzzServiceReply/form"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Per-target environment: libgsf's own leak on refused directories is suppressed
# by name, which needs full allocation stacks.
declare -A target_env=(
  [FuzzCompoundFile]="ASAN_OPTIONS=$ASAN_OPTIONS:fast_unwind_on_malloc=0 LSAN_OPTIONS=suppressions=$(pwd)/tests/fuzz/lsan-gsf.supp:print_suppressions=0"
)
for target in FuzzClientContents FuzzPeModule FuzzExplode FuzzCompoundFile FuzzFormDef FuzzHelpDatabase FuzzCamsFile FuzzServiceReply FuzzReportScript FuzzMetafile; do
  corpus=$out/corpus/$target
  mkdir -p "$corpus"
  echo "fuzz: running $target for ${seconds}s"
  # shellcheck disable=SC2086
  (cd "$out" && env ${target_env[$target]:-} "./$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    "corpus/$target" "seeds/$target") >"$out/$target.log" 2>&1 || {
    tail -50 "$out/$target.log"
    echo "fuzz: $target found a problem (see $out/$target.log)" >&2
    exit 1
  }
  grep -E "stat::number_of_executed_units|Done" "$out/$target.log" | tail -2
done
echo "fuzz: all targets ran clean"
