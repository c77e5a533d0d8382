#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz/ with clang (address and
# undefined-behaviour sanitizers) in build-fuzz/, seeds each from inputs made
# by the project's own tools, and runs them.  Any finding fails the script.
#
#   scripts/fuzz.sh                     the check CI runs: each target replays
#                                       every input of its regression folder
#                                       (tests/fuzz/regressions/TARGET/), then
#                                       runs a fixed number of inputs from a
#                                       fixed seed, so a commit always gives
#                                       the same answer
#   scripts/fuzz.sh --explore SECONDS   random seeds for SECONDS a target, the
#                                       corpus kept in build-fuzz/corpus; what
#                                       it finds goes to build-fuzz/findings/
#                                       (copy it to the regression folder with
#                                       its fix)
#   scripts/fuzz.sh [--only T,T] ...    these targets only
#
# KEL_FUZZ_SCALE multiplies the fixed runs (default 1); KEL_FUZZ_JOBS sets how
# many targets run side by side (default: half the cores).
set -euo pipefail
cd "$(dirname "$0")/.."
mode=check
seconds=0
only=""
while [ $# -gt 0 ]; do
  case $1 in
    --explore) mode=explore; seconds=${2:?--explore takes SECONDS}; shift 2 ;;
    --only) only=${2:?--only takes target names}; shift 2 ;;
    [0-9]*) mode=explore; seconds=$1; shift ;;  # the former "fuzz.sh SECONDS"
    *) echo "usage: scripts/fuzz.sh [--explore SECONDS] [--only TARGET,...]" >&2; exit 2 ;;
  esac
done
out=build-fuzz
mkdir -p "$out/obj"
CXX=${KEL_FUZZ_CXX:-clang++}
# The script engine as the program builds it (its time-out check turned on).
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target kelduktape >/dev/null
flags=(-std=c++20 -O1 -g -I. -Ibuild/duktape -fsanitize=fuzzer,address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer)

# The project's sources are compiled once (side by side, through ccache when
# it is there) into an archive each target takes what it needs from; the wx
# settings reader also needs wxWidgets' base library.
if command -v ccache >/dev/null 2>&1; then CXX_RUN=(ccache "$CXX"); else CXX_RUN=("$CXX"); fi
wx_base_flags=$(wx-config --cxxflags base)
wx_base_libs=$(wx-config --libs base)
gsf_flags=$(pkg-config --cflags libgsf-1)
gsf_libs=$(pkg-config --libs libgsf-1)
# The document reaches the web services (OpenSSL) and the imports (pugixml);
# REGEXP of report scripts matches with RE2.
common_libs=$(pkg-config --libs pugixml libcrypto re2)
sources=(document/*.cpp datasheet/*.cpp platform/*.cpp calc/*.cpp report/*.cpp views/*.cpp tools/lib/CPeWriter.cpp
         tools/lib/DictionaryCompiler.cpp import/CamsFiles.cpp import/FormEncoding.cpp import/CWebServices.cpp
         import/CAggregationSession.cpp shell/CWxConfigSettings.cpp report/renderer/CPageDescription.cpp
         report/renderer/CReportLayout.cpp import/CCamsImport.cpp import/CImportSummary.cpp import/CAggregationImport.cpp
         import/CInvestmentPrices.cpp import/IHttpTransport.cpp)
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
         FuzzCamsImport FuzzAggregationReplies FuzzQuoteReply FuzzDispatchArguments FuzzPageLayoutPango FuzzCustomReport
         FuzzTextLibrary FuzzAnnuityTable FuzzDisclosure)
declare -A target_flags=(
  [FuzzSettings]="$wx_base_flags"
  [FuzzServiceReply]="$(pkg-config --cflags pugixml)"
  [FuzzAggregationReplies]="$(pkg-config --cflags pugixml)"
  [FuzzPageLayoutPango]="$(pkg-config --cflags pangocairo) report/renderer/CPdfReport.cpp"
)
declare -A target_libraries=(
  [FuzzSettings]="$wx_base_libs"
  [FuzzServiceReply]="$(pkg-config --libs pugixml libcrypto)"
  [FuzzDispatchArguments]="build/libkelduktape.a -lm"
  [FuzzPageLayoutPango]="$(pkg-config --libs pangocairo cairo-pdf)"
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
rm -rf "$seeds" && mkdir -p "$seeds/FuzzClientContents" "$seeds/FuzzPeModule" "$seeds/FuzzExplode" "$seeds/FuzzCompoundFile" "$seeds/FuzzFormDef" "$seeds/FuzzHelpDatabase" "$seeds/FuzzCamsFile" "$seeds/FuzzServiceReply" "$seeds/FuzzReportScript" "$seeds/FuzzMetafile" "$seeds/FuzzPageDescription" "$seeds/FuzzRptTemplate" "$seeds/FuzzPageLayoutPango" "$seeds/FuzzCustomReport"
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
# Files as pieces (a 32-bit little-endian length, then the bytes).
piece() {
  local n; n=$(stat -c %s "$1")
  printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((n & 255)) $((n >> 8 & 255)) $((n >> 16 & 255)) $((n >> 24 & 255)))"
  cat "$1"
}
mkdir -p "$seeds/FuzzCamsImport" "$seeds/FuzzAggregationReplies" "$seeds/FuzzQuoteReply"
dbcams=build/program/Import/dbCAMS
{ for f in cam-name cam-clt cam-ins cam-ast; do piece "$dbcams/$f.txt"; done; } >"$seeds/FuzzCamsImport/sample"
# The replies in the order the import asks: authenticate, connection check,
# advisor, the client's SSN check, the spouse by name, both people, holdings.
r=tests/import/replies
{ for f in authenticate advisor advisor investor-client investor-spouse investor-client investor-spouse holdings; do
    piece "$r/$f.xml"; done; } >"$seeds/FuzzAggregationReplies/sample"
printf '"VTSAX",138.9,"12/31/2024"\r\n' >"$seeds/FuzzQuoteReply/price"
printf '"BRK.B",4%%,"1/2/2025"' >"$seeds/FuzzQuoteReply/percent"

# Dispatch calls (pieces: method and count, then each argument): an index
# beyond an int, a date set and read back as a date.
mkdir -p "$seeds/FuzzDispatchArguments"
printf '\x03\x00\x00\x00\x00\x01\x45\x0a\x00\x00\x004294967296' >"$seeds/FuzzDispatchArguments/index"
printf '\x04\x00\x00\x00\x06\x02\x16\x03\x08\x00\x00\x00\x00\x00\x00\x00\x2c\x0e\x43\x41\x04\x00\x00\x00\x08\x02\x16\x07\x08\x00\x00\x00\x00\x00\x00\x00\x00\x00\xe0\x40' \
  >"$seeds/FuzzDispatchArguments/date"

# Page descriptions: the renderer's tests' vocabulary, every line type once.
printf 'PAGE Form\r\nBOX 0.75, 1.0, 7.75, 10.0 CONTENTS FRAME\r\nBOXTEXT \\{ \r\nBOXTEXT Name: \\b1 Jane\\b0 \r\nBOXTEXT \\newline\r\nBOXTEXT \\} \r\nPAGE Itemization\r\nTEXT 0.75, 10.25, \\arial8 Prepared for Jane\r\nBOX 0.75, 1.0, 7.75, 2.0\r\nTABLE Assets\r\nCOLUMN \\width2880\\left Name\r\nCOLUMN \\width0\\right Code\r\nROW Bond\t7\r\nUSERTEXT \\z14 \\fill\\m1.5 \\k300 Total\\-300 \r\nLINE 0.75, 10.2, 7.75, 10.2\r\nFOOTER 2,1,NUMBER,DTG\r\n' >"$seeds/FuzzPageDescription/report"
cp "$seeds/FuzzPageDescription/report" "$seeds/FuzzPageLayoutPango/"

# Custom reports: current, older (recreated from their sources), broken.
cp sample/reports/*.win "$seeds/FuzzCustomReport/"
printf '..version QUV2025.0 custom\n#include <ReportCommon.inc>\n..section Household "$REPORTS/PlanSummary.win"\n..section Net Worth "$REPORTS/PlanSummary.win"\n' >"$seeds/FuzzCustomReport/older"
printf '..version QUV2025.0 custom\n..section Nothing "$REPORTS/Missing.win"\n..section Self "%s"\n..section\n' "Custom.win" >"$seeds/FuzzCustomReport/broken"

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
  [FuzzPageLayoutPango]="ASAN_OPTIONS=$ASAN_OPTIONS:fast_unwind_on_malloc=0 LSAN_OPTIONS=suppressions=$(pwd)/tests/lsan-gui.supp:print_suppressions=0"
)
# Inputs a target runs in the check: about 40 seconds of one core each at
# the speed measured here (the slower targets less), so that the whole stage
# takes a few minutes on eight cores.  Counts, not times: the same inputs on
# every machine, however loaded.
scale=${KEL_FUZZ_SCALE:-1}
declare -A target_runs=(
  [FuzzClientContents]=600000 [FuzzPeModule]=1000000 [FuzzExplode]=8000000 [FuzzCompoundFile]=80000
  [FuzzFormDef]=1000000 [FuzzHelpDatabase]=8000 [FuzzCamsFile]=400000 [FuzzServiceReply]=500000
  [FuzzReportScript]=60000 [FuzzMetafile]=1000000 [FuzzPageDescription]=500000 [FuzzDataDictionary]=1500000
  [FuzzSettings]=60000 [FuzzLegacyClientFile]=400 [FuzzBaseModuleTables]=8000 [FuzzValuePicture]=700000
  [FuzzSampleContents]=2000 [FuzzRptTemplate]=1500000 [FuzzCamsImport]=6000 [FuzzAggregationReplies]=6000
  [FuzzQuoteReply]=6000 [FuzzDispatchArguments]=30000 [FuzzPageLayoutPango]=150000 [FuzzCustomReport]=30000
  [FuzzTextLibrary]=80000 [FuzzAnnuityTable]=100000 [FuzzDisclosure]=100000
)
default_runs=10000  # a new target until it has its own count
if [ -n "$only" ]; then
  IFS=, read -r -a targets <<<"$only"
fi
jobs=${KEL_FUZZ_JOBS:-$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))}
mkdir -p "$out/logs"

# One target: its regression inputs once each, then the fixed-seed run (or,
# exploring, a random one for the time given).  Its log is kept.
run_target() {
  local target=$1 log=$out/logs/$1.log regressions=tests/fuzz/regressions/$1
  local corpus=$out/corpus/$target artifacts=$out/findings/$target/
  local -a replay=()
  local start=$SECONDS
  [ -d "$regressions" ] && mapfile -t replay < <(find "$regressions" -type f | LC_ALL=C sort)
  : >"$log"
  if [ ${#replay[@]} -gt 0 ]; then
    # shellcheck disable=SC2086
    env ${target_env[$target]:-} "$out/$target" -timeout=20 -rss_limit_mb=2048 "${replay[@]}" >>"$log" 2>&1 || return 1
  fi
  if [ "$mode" = check ]; then
    # A fresh corpus, the seeds named in a fixed order (a folder lists its
    # files in an order of the file system's own), and no address-space
    # randomisation (the comparison tables are keyed by code address): the
    # same inputs on every run of the same commit.
    rm -rf "$corpus" && mkdir -p "$corpus" "$artifacts"
    local list=$out/logs/$target.seeds
    { find "$seeds/$target" -type f; printf '%s\n' "${replay[@]}"; } | sed '/^$/d' | LC_ALL=C sort | paste -sd, >"$list"
    local -a seeded=()
    [ -s "$list" ] && seeded=(-seed_inputs=@"$list")
    local runs=$(( ${target_runs[$target]:-$default_runs} * scale ))
    # shellcheck disable=SC2086
    env ${target_env[$target]:-} $no_aslr "$out/$target" -seed=1 -runs="$runs" -reload=0 -timeout=20 -rss_limit_mb=2048 \
      -artifact_prefix="$artifacts" -print_final_stats=1 "${seeded[@]}" "$corpus" >>"$log" 2>&1
  else
    mkdir -p "$corpus" "$artifacts"
    local -a inputs=("$seeds/$target")
    [ -d "$regressions" ] && inputs+=("$regressions")
    # shellcheck disable=SC2086
    env ${target_env[$target]:-} "$out/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$artifacts" -print_final_stats=1 "$corpus" "${inputs[@]}" >>"$log" 2>&1
  fi
  echo "fuzz-seconds: $((SECONDS - start))" >>"$log"
}

export KEL_FUZZ_PROGRAM=$(pwd)/build/program
no_aslr=""
if setarch "$(uname -m)" -R true 2>/dev/null; then
  no_aslr="setarch $(uname -m) -R"
else
  echo "fuzz: address-space randomisation cannot be turned off here; runs may differ" >&2
fi
echo "fuzz: $mode of ${#targets[@]} targets, $jobs side by side"
failed=()
declare -A running=()
finish_one() {
  local pid
  wait -n -p pid "${!running[@]}" && status=0 || status=$?
  local target=${running[$pid]}
  unset "running[$pid]"
  if [ "$status" -ne 0 ]; then
    failed+=("$target")
    echo "fuzz: $target FOUND A PROBLEM (log: $out/logs/$target.log)"
  else
    echo "fuzz: $target clean: $(grep -E "^Done [0-9]+ runs" "$out/logs/$target.log" | tail -1)" \
         "($(grep -E "^fuzz-seconds:" "$out/logs/$target.log" | cut -d' ' -f2) s in all)"
  fi
}
for target in "${targets[@]}"; do
  [ -x "$out/$target" ] || { echo "fuzz: no such target $target" >&2; exit 2; }
  mkdir -p "$seeds/$target"
  while [ ${#running[@]} -ge "$jobs" ]; do finish_one; done
  run_target "$target" &
  running[$!]=$target
done
while [ ${#running[@]} -gt 0 ]; do finish_one; done

if [ ${#failed[@]} -gt 0 ]; then
  for target in "${failed[@]}"; do
    echo "----- $target (last lines of $out/logs/$target.log)"
    tail -40 "$out/logs/$target.log"
  done
  echo "fuzz: ${failed[*]} found a problem; the input is in $out/findings/ (add it to" \
       "tests/fuzz/regressions/TARGET/ with the fix)" >&2
  exit 1
fi
echo "fuzz: all targets ran clean"
