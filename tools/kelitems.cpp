// kelitems: compiles an itemization source into the base module's
// itemization and preset resources, one binary file per resource plus a
// manifest fragment for the module writer.
//
//   kelitems SOURCE OUTDIR      writes OUTDIR/<TYPE>_<NAME>.bin and
//                               OUTDIR/<source stem>_items.manifest
//
// Source format (one statement per line; blank-separated tokens; a token in
// double quotes may hold blanks and the escapes \" \\ \n \t; '#' outside
// quotes starts a comment; UTF-8, stored as cp1252):
//
//   itemization NAME        starts itemization number n+1 (its ItemizeId);
//                           names have 1 to 63 characters
//   layout NAME             the name of its layout (default: the itemization's)
//   description TEXT        its description; `VARIABLE names a variable whose
//                           text is the description
//   feeds NAME ...          variables fed by the itemization (NAME or NAME[k])
//   calc ENTRY              one calculator entry,
//                           [footer(row,col)=][FIELD=]name(arguments)
//   column HEADING FORMAT WIDTH left|right [CHOICES]
//                           the next data column (data column 0 first; the
//                           row-number column is added in front); WIDTH in
//                           1/720 inch, 0 = never shown
//   preset NAME VALUE       a value text stored into NAME in every new plan
//
// Example:
//   itemization "CASH_ACCOUNTS"
//     description "Checking, savings and money-market accounts"
//     feeds CASH_ACCOUNTS
//     calc "footer(0,2)=CASH_ACCOUNTS=sum(2)"
//     column "Account" "" 2880 left
//     column "Institution" "" 2160 left
//     column "Balance" "#,##0.00" 1440 right
#include "tools/lib/ItemizationCompiler.h"
#include "tools/lib/ResourceCompilerMain.h"

int main(int argc, char** argv) {
  return keltools::RunResourceCompiler(
      {"kelitems", "itemizations", "_items",
       [](std::string_view source, const std::string& sourceName) {
         return keltools::CompileItemizations(source, sourceName);
       }},
      argc, argv);
}
