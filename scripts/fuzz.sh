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
flags=(-std=c++20 -O1 -g -I. -fsanitize=fuzzer,address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer)

# The project's sources are compiled once (side by side, through ccache when
# it is there) into an archive each target takes what it needs from; the wx
# settings reader also needs wxWidgets' base library.
if command -v ccache >/dev/null 2>&1; then CXX_RUN=(ccache "$CXX"); else CXX_RUN=("$CXX"); fi
wx_base_flags=$(wx-config --cxxflags base)
wx_base_libs=$(wx-config --libs base)
gsf_flags=$(pkg-config --cflags libgsf-1)
gsf_libs=$(pkg-config --libs libgsf-1)
# The document reaches the web services (OpenSSL) and the imports (pugixml).
common_libs=$(pkg-config --libs pugixml libcrypto)
sources=(document/*.cpp datasheet/*.cpp platform/*.cpp calc/*.cpp report/*.cpp shell/core/*.cpp tools/lib/CPeWriter.cpp
         tools/lib/DictionaryCompiler.cpp import/CamsFiles.cpp import/FormEncoding.cpp import/CWebServices.cpp
         import/CAggregationSession.cpp shell/CWxConfigSettings.cpp report/renderer/CPageDescription.cpp
         report/renderer/CReportLayout.cpp)
echo "fuzz: compiling ${#sources[@]} sources"
if ! printf '%s\n' "${sources[@]}" | \
    env out="$out" CXX_RUN_LIST="${CXX_RUN[*]}" FLAGS_LIST="${flags[*]}" GSF_FLAGS="$gsf_flags" WX_FLAGS="$wx_base_flags" \
    xargs -P "${KEL_FUZZ_JOBS:-6}" -I{} bash -c '
      source=$1; object=$out/obj/${source%.cpp}.o; mkdir -p "$(dirname "$object")"
      extra=""; [ "$source" = shell/CWxConfigSettings.cpp ] && extra=$WX_FLAGS
      flags=${FLAGS_LIST/-fsanitize=fuzzer,/-fsanitize=fuzzer-no-link,}
      $CXX_RUN_LIST $flags $GSF_FLAGS $extra -c "$source" -o "$object" 2>"$object.log" || { cat "$object.log" >&2; exit 255; }' _ {}; then
  echo "fuzz: compiling failed" >&2
  exit 1
fi
rm -f "$out/libkelfuzz.a"
ar rcs "$out/libkelfuzz.a" $(printf "$out/obj/%s\n" "${sources[@]/%.cpp/.o}")

# Each target: its source, linked against the archive and the libraries.
targets=(FuzzClientContents FuzzPeModule FuzzExplode FuzzCompoundFile FuzzFormDef FuzzHelpDatabase
         FuzzCamsFile FuzzServiceReply FuzzReportScript FuzzMetafile FuzzPageDescription FuzzDataDictionary FuzzSettings FuzzLegacyClientFile FuzzBaseModuleTables FuzzValuePicture FuzzSampleContents FuzzRptTemplate
         FuzzTextLibrary FuzzAnnuityTable FuzzDisclosure)
declare -A target_flags=(
  [FuzzSettings]="$wx_base_flags"
  [FuzzServiceReply]="$(pkg-config --cflags pugixml)"
)
declare -A target_libraries=(
  [FuzzSettings]="$wx_base_libs"
  [FuzzServiceReply]="$(pkg-config --libs pugixml libcrypto)"
)
pids=()
for target in "${targets[@]}"; do
  echo "fuzz: building $target"
  # shellcheck disable=SC2086
  "${CXX_RUN[@]}" "${flags[@]}" $gsf_flags ${target_flags[$target]:-} -o "$out/$target" "tests/fuzz/$target.cpp" "$out/libkelfuzz.a" \
    $gsf_libs $common_libs ${target_libraries[$target]:-} >"$out/$target.build.log" 2>&1 &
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
rm -rf "$seeds" && mkdir -p "$seeds/FuzzClientContents" "$seeds/FuzzPeModule" "$seeds/FuzzExplode" "$seeds/FuzzCompoundFile" "$seeds/FuzzFormDef" "$seeds/FuzzHelpDatabase" "$seeds/FuzzCamsFile" "$seeds/FuzzServiceReply" "$seeds/FuzzReportScript" "$seeds/FuzzMetafile" "$seeds/FuzzPageDescription" "$seeds/FuzzRptTemplate"
if [ ! -x build/tools/kelmodule ]; then
  cmake -S . -B build -G Ninja >/dev/null
fi
cmake --build build --target kelmodule kelhelp sample_help kel_test_fixtures sample_program kel_fuzz_seeds >/dev/null
# The sample program's modules, client files, pictures and profiles.
build/tests/kel_fuzz_seeds build/program "$seeds"
mkdir -p "$seeds/FuzzMetafile"
cp build/sample/pictures/*.wmf "$seeds/FuzzMetafile/"

cp build/sample/forms/QUVFRM*/FORM_DEF_*.bin "$seeds/FuzzFormDef/"
cp build/sample/base/REPORT_*.bin "$seeds/FuzzRptTemplate/"
cp build/fixtures/*.DLL "$seeds/FuzzPeModule/"
# The program folder's own data files.
mkdir -p "$seeds/FuzzTextLibrary" "$seeds/FuzzAnnuityTable" "$seeds/FuzzDisclosure"
cp build/program/Reports/TextLibrary.txt "$seeds/FuzzTextLibrary/"
{ printf '\x07\x2a'; cat build/program/ANNUITY.TBL; } >"$seeds/FuzzAnnuityTable/sample"
cp build/program/McDisclosure.txt "$seeds/FuzzDisclosure/"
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
"$CXX" -std=c++20 -O1 -I. -o "$out/make_compound_seeds" -x c++ - platform/CCompoundFile.cpp platform/WipeText.cpp \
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
cp "$seeds"/FuzzClientContents/* "$seeds/FuzzSampleContents/"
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

# Page descriptions: the renderer's tests' vocabulary, every line type once.
printf 'PAGE Form\r\nBOX 0.75, 1.0, 7.75, 10.0 CONTENTS FRAME\r\nBOXTEXT \\{ \r\nBOXTEXT Name: \\b1 Jane\\b0 \r\nBOXTEXT \\newline\r\nBOXTEXT \\} \r\nPAGE Itemization\r\nTEXT 0.75, 10.25, \\arial8 Prepared for Jane\r\nBOX 0.75, 1.0, 7.75, 2.0\r\nTABLE Assets\r\nCOLUMN \\width2880\\left Name\r\nCOLUMN \\width0\\right Code\r\nROW Bond\t7\r\nUSERTEXT \\z14 \\fill\\m1.5 \\k300 Total\\-300 \r\nLINE 0.75, 10.2, 7.75, 10.2\r\nFOOTER 2,1,NUMBER,DTG\r\n' >"$seeds/FuzzPageDescription/report"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# GLib's slice allocator hides GObject leaks from the leak check: every block
# goes through malloc.  The leaks suppressed are the libraries' own, named by
# their innermost function; matching needs full stacks (libgsf has no frame
# pointers).
export G_SLICE=always-malloc
leak_env="ASAN_OPTIONS=$ASAN_OPTIONS:fast_unwind_on_malloc=0 LSAN_OPTIONS=suppressions=$(pwd)/tests/fuzz/lsan-gsf.supp:print_suppressions=0"
declare -A target_env=(
  [FuzzCompoundFile]="$leak_env"
  [FuzzLegacyClientFile]="$leak_env"
)
# The first six targets run the full time, the newer ones three quarters of
# it, so that the whole run stays near ten minutes at the default.
declare -A target_seconds=(
  [FuzzDataDictionary]=$((seconds * 3 / 4)) [FuzzSettings]=$((seconds * 3 / 4))
  [FuzzLegacyClientFile]=$((seconds * 3 / 4)) [FuzzBaseModuleTables]=$((seconds * 3 / 4))
  [FuzzValuePicture]=$((seconds * 3 / 4)) [FuzzSampleContents]=$((seconds * 3 / 4))
)
export KEL_FUZZ_PROGRAM=$(pwd)/build/program
for target in "${targets[@]}"; do
  corpus=$out/corpus/$target
  mkdir -p "$corpus" "$seeds/$target"
  run=${target_seconds[$target]:-$seconds}
  echo "fuzz: running $target for ${run}s"
  # shellcheck disable=SC2086
  (cd "$out" && env ${target_env[$target]:-} "./$target" -max_total_time="$run" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    "corpus/$target" "seeds/$target") >"$out/$target.log" 2>&1 || {
    tail -50 "$out/$target.log"
    echo "fuzz: $target found a problem (see $out/$target.log)" >&2
    exit 1
  }
  grep -E "stat::number_of_executed_units|Done" "$out/$target.log" | tail -2
done
echo "fuzz: all targets ran clean"
