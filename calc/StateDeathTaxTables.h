// Bracket tables and year rules of the state death, estate and inheritance
// tax routines, kept once as data with the state statute they follow.  Rows
// are {floor, base tax, rate}, ascending; EstateTaxTables::Lookup reads them.
#pragma once
#include <climits>

#include "calc/EstateTaxTables.h"

namespace StateDeathTaxTables {
using EstateTaxTables::Bracket;

// Connecticut estate tax (Conn. Gen. Stat. 12-391): the graduated table of
// 2011-2017 above 2,000,000.  From 2023 (P.A. 18-49) the exemption is the
// federal basic exclusion and the rate a flat 12%, the tax capped at
// 15,000,000 (12-391(g)(2)); the exclusion is that of the year of death, the
// last known one (2026: 15,000,000, 26 U.S.C. 2010(c)(3) as amended by Pub. L.
// 119-21) for later years.  Reflects the law of 2026.
inline constexpr int kCtFirstYear = 2011;
inline constexpr double kCtExemption = 2'000'000;
inline constexpr Bracket kCt[] = {
    {2'000'000, 0, 0.072},         {3'600'000, 115'200, 0.078}, {4'100'000, 154'200, 0.084},
    {5'100'000, 238'200, 0.09},    {6'100'000, 328'200, 0.096}, {7'100'000, 424'200, 0.102},
    {8'100'000, 526'200, 0.108},   {9'100'000, 634'200, 0.114}, {10'100'000, 748'200, 0.12},
};
inline constexpr int kCtFlatRateYear = 2023;
inline constexpr double kCtFlatRate = 0.12;
inline constexpr double kCtTaxCap = 15'000'000;
struct YearAmount {
  int firstYear;
  double amount;
};
inline constexpr YearAmount kCtExemptions[] = {
    {2023, 12'920'000}, {2024, 13'610'000}, {2025, 13'990'000}, {2026, 15'000'000}};

// Iowa inheritance tax, classes B and C (Iowa Code 450.10); a third class
// at a flat 15%.  Repealed for deaths from 2025 (S.F. 619, 2021); the plan's
// formulas call it only for earlier deaths.
inline constexpr Bracket kIa1[] = {{0, 0, 0.05},           {12'500, 625, 0.06},     {25'000, 1'375, 0.07},
                                   {75'000, 4'875, 0.08},  {100'000, 6'875, 0.09},  {150'000, 11'375, 0.10}};
inline constexpr Bracket kIa2[] = {{0, 0, 0.10}, {50'000, 5'000, 0.12}, {100'000, 11'000, 0.15}};
inline constexpr double kIaFlatRate = 0.15;

// Indiana inheritance tax, classes A, B, C (Ind. Code 6-4.1-5-1), after the
// class exemptions of 6-4.1-3 (100,000 / 500 / 100).  Repealed for deaths
// after 2012 (H.E.A. 1001, 2013); kept for earlier deaths.
inline constexpr Bracket kIn1[] = {
    {0, 0, 0.01},           {25'000, 250, 0.02},     {50'000, 750, 0.03},       {200'000, 5'250, 0.04},
    {300'000, 9'250, 0.05}, {500'000, 19'250, 0.06}, {700'000, 31'250, 0.07},   {1'000'000, 52'250, 0.08},
    {1'500'000, 92'250, 0.10},
};
inline constexpr Bracket kIn2[] = {{0, 0, 0.07}, {100'000, 7'000, 0.10}, {500'000, 47'000, 0.12},
                                   {1'000'000, 107'000, 0.15}};
inline constexpr Bracket kIn3[] = {{0, 0, 0.10}, {100'000, 10'000, 0.15}, {1'000'000, 145'000, 0.20}};
inline constexpr double kInExemption1 = 100'000;
inline constexpr double kInExemption2 = 500;
inline constexpr double kInExemption3 = 100;

// Kansas estate tax 2007-2009 (Kansas estate tax act, K.S.A. 79-15,101 ff.),
// which does not apply to deaths from 2010 (K.S.A. 79-15,127).
inline constexpr Bracket kKs2007[] = {{0, 0, 0},           {1'000'000, 0, 0.03},        {2'000'000, 30'000, 0.06},
                                      {5'000'000, 210'000, 0.08}, {10'000'000, 610'000, 0.10}};
inline constexpr Bracket kKs2008[] = {{0, 0, 0},           {1'000'000, 0, 0.01},        {2'000'000, 10'000, 0.02},
                                      {5'000'000, 70'000, 0.05},  {10'000'000, 320'000, 0.07}};
inline constexpr int kKsLastYear = 2009;
inline constexpr Bracket kKsOther[] = {{0, 0, 0},          {1'000'000, 0, 0.005},       {2'000'000, 5'000, 0.01},
                                       {5'000'000, 35'000, 0.02}, {10'000'000, 135'000, 0.03}};

// Kentucky inheritance tax, classes B and C (KRS 140.070, exemptions
// 1,000 and 500 of KRS 140.080); class A (spouse, children, parents) owes
// none.  Unchanged in 2026.
inline constexpr Bracket kKy1[] = {
    {1'000, 0, 0.04},      {10'000, 360, 0.05},    {20'000, 860, 0.06},     {30'000, 1'460, 0.08},
    {45'000, 2'660, 0.10}, {60'000, 4'160, 0.12},  {100'000, 8'960, 0.14},  {200'000, 22'960, 0.16},
};
inline constexpr Bracket kKy2[] = {{500, 0, 0.06},        {10'000, 570, 0.08},    {20'000, 1'370, 0.10},
                                   {30'000, 2'370, 0.12}, {45'000, 4'170, 0.14},  {60'000, 6'270, 0.16}};
inline constexpr double kKyAbove1 = 1'000;
inline constexpr double kKyAbove2 = 500;

// Louisiana inheritance tax (La. R.S. 47:2401 ff.) and its phase-out by year of
// death (repealed for deaths after June 30, 2004): none from 2004, so none in
// 2026.
inline constexpr Bracket kLa1[] = {{25'000, 0, 0.02}, {45'000, 400, 0.03}};
inline constexpr Bracket kLa2[] = {{1'000, 0, 0.05}, {21'000, 1'000, 0.07}};
inline constexpr Bracket kLa3[] = {{500, 0, 0.05}, {5'500, 250, 0.10}};
inline constexpr double kLaAbove1 = 25'000, kLaAbove2 = 1'000, kLaAbove3 = 500;
struct YearFactor {
  int firstYear;
  double factor;
};
inline constexpr YearFactor kLaPhaseOut[] = {{INT_MIN, 1.0}, {1998, 0.82}, {2001, 0.6},
                                             {2002, 0.4},    {2003, 0.2},  {2004, 0.0}};

// Nebraska inheritance tax (Neb. Rev. Stat. 77-2004 to 77-2006): before 2008,
// the rates and exemptions of 2008 (LB 502, 2007), and those of deaths from
// 2023 (LB 310, 2022: 1% above 100,000, 11% above 40,000, 15% above 25,000),
// in force in 2026.
inline constexpr int kNeNewRatesYear = 2008;
inline constexpr int kNe2023RatesYear = 2023;
inline constexpr Bracket kNe1[] = {{10'000, 0, 0.01}};
inline constexpr Bracket kNe2[] = {{2'000, 0, 0.06}, {60'000, 3'480, 0.09}};
inline constexpr Bracket kNe3[] = {{500, 0, 0.06},         {5'500, 300, 0.09},     {10'500, 750, 0.12},
                                   {20'500, 1'950, 0.15},  {50'000, 6'375, 0.18}};
inline constexpr double kNeAbove1 = 10'000, kNeAbove2 = 2'000, kNeAbove3 = 500;
inline constexpr Bracket kNe2008Class1[] = {{40'000, 0, 0.01}};
inline constexpr Bracket kNe2008Class2[] = {{15'000, 0, 0.13}};
inline constexpr Bracket kNe2008Class3[] = {{10'000, 0, 0.18}};
inline constexpr Bracket kNe2023Class1[] = {{100'000, 0, 0.01}};
inline constexpr Bracket kNe2023Class2[] = {{40'000, 0, 0.11}};
inline constexpr Bracket kNe2023Class3[] = {{25'000, 0, 0.15}};

// Nebraska estate tax table (repealed for deaths from 2007, LB 502).
inline constexpr Bracket kNeEstate[] = {
    {0, 0, 0.41},                  {100'000, 41'000, 0.064},      {500'000, 66'600, 0.072},
    {1'000'000, 102'600, 0.08},    {1'500'000, 142'600, 0.088},   {2'000'000, 186'600, 0.096},
    {2'500'000, 234'600, 0.104},   {3'000'000, 286'600, 0.112},   {4'000'000, 398'600, 0.12},
    {5'000'000, 518'600, 0.128},   {6'000'000, 646'600, 0.136},   {7'000'000, 782'600, 0.144},
    {8'000'000, 926'600, 0.152},   {9'000'000, 1'078'600, 0.16},
};

// New Jersey transfer inheritance tax, classes C and D (N.J.S.A. 54:34-2);
// class A (spouse, children, parents) owes none.  Unchanged in 2026.
inline constexpr Bracket kNj1[] = {{25'000, 0, 0.11}, {1'100'000, 118'250, 0.13}, {1'400'000, 157'250, 0.14},
                                   {1'700'000, 199'250, 0.16}};
inline constexpr Bracket kNj2[] = {{0, 0, 0.15}, {700'000, 105'000, 0.16}};
inline constexpr double kNjAbove1 = 25'000, kNjAbove2 = 500, kNjAbove3 = 0;

// New York before its 2014 reform: the federal unified rates with the 5% band
// of 26 U.S.C. 2001(c)(2) as of 1998 (60% from 10,000,000 to 17,184,000, then
// 55%).
inline constexpr Bracket kNy[] = {
    {0, 0, 0.18},                 {10'000, 1'800, 0.20},         {20'000, 3'800, 0.22},
    {40'000, 8'200, 0.24},        {60'000, 13'000, 0.26},        {80'000, 18'200, 0.28},
    {100'000, 23'800, 0.30},      {150'000, 38'800, 0.32},       {250'000, 70'800, 0.34},
    {500'000, 155'800, 0.37},     {750'000, 248'300, 0.39},      {1'000'000, 345'800, 0.41},
    {1'250'000, 448'300, 0.43},   {1'500'000, 555'800, 0.45},    {2'000'000, 780'800, 0.49},
    {2'500'000, 1'025'800, 0.53}, {3'000'000, 1'290'800, 0.55},  {10'000'000, 5'140'800, 0.60},
    {17'184'000, 9'451'200, 0.55},
};

// New York estate tax from the 2014 reform (Tax Law 952(b), in force in
// 2026): the rates on the New York taxable estate, and the credit of
// 952(c)(2): the whole tax at or below the basic exclusion amount, falling to
// none at 105% of it.  The basic exclusion of the year of death (Tax Law
// 952(c)(2)(A), indexed; 2026: 7,350,000); the last known one for later years.
inline constexpr int kNyReformYear = 2014;
inline constexpr Bracket kNy2014[] = {
    {0, 0, 0.0306},                {500'000, 15'300, 0.05},       {1'000'000, 40'300, 0.055},
    {1'500'000, 67'800, 0.065},    {2'100'000, 106'800, 0.08},    {2'600'000, 146'800, 0.088},
    {3'100'000, 190'800, 0.096},   {3'600'000, 238'800, 0.104},   {4'100'000, 290'800, 0.112},
    {5'100'000, 402'800, 0.12},    {6'100'000, 522'800, 0.128},   {7'100'000, 650'800, 0.136},
    {8'100'000, 786'800, 0.144},   {9'100'000, 930'800, 0.152},   {10'100'000, 1'082'800, 0.16},
};
inline constexpr double kNyCliffShare = 0.05;
inline constexpr YearAmount kNyExclusions[] = {
    {2014, 2'062'500}, {2015, 3'125'000}, {2016, 4'187'500}, {2017, 5'250'000}, {2019, 5'740'000},
    {2020, 5'850'000}, {2021, 5'930'000}, {2022, 6'110'000}, {2023, 6'580'000}, {2024, 6'940'000},
    {2025, 7'160'000}, {2026, 7'350'000}};

// Ohio estate tax (Ohio Rev. Code 5731.02) less its credit of 13,900;
// repealed for deaths from 2013 (H.B. 153, 2011): kept for earlier deaths.
inline constexpr Bracket kOh[] = {{0, 0, 0.02},           {40'000, 800, 0.03},     {100'000, 2'600, 0.04},
                                  {200'000, 6'600, 0.05}, {300'000, 11'600, 0.06}, {500'000, 23'600, 0.07}};
inline constexpr double kOhCredit = 13'900;

// Oklahoma estate tax, lineal and other heirs (68 O.S. 804), with the lineal
// exemption by year of death (68 O.S. 807); none for deaths from 2010 (68 O.S.
// 804.1).
inline constexpr Bracket kOk1[] = {
    {0, 0, 0.005},              {10'000, 50, 0.01},           {20'000, 150, 0.015},       {40'000, 450, 0.02},
    {60'000, 850, 0.025},       {100'000, 1'850, 0.03},       {250'000, 6'350, 0.065},    {500'000, 22'600, 0.07},
    {750'000, 40'100, 0.075},   {1'000'000, 58'850, 0.08},    {3'000'000, 218'850, 0.085},
    {5'000'000, 388'850, 0.09}, {10'000'000, 838'850, 0.10},
};
inline constexpr Bracket kOk2[] = {
    {0, 0, 0.01},             {10'000, 100, 0.02},       {20'000, 300, 0.03},       {40'000, 900, 0.04},
    {60'000, 1'700, 0.05},    {100'000, 3'700, 0.06},    {250'000, 12'700, 0.13},   {500'000, 45'200, 0.14},
    {1'000'000, 115'200, 0.15},
};
struct YearExemption {
  int firstYear;
  int lastYear;
  double exemption;
};
inline constexpr YearExemption kOkExemptions[] = {
    {2005, 2005, 950'000}, {2006, 2007, 1'000'000}, {2008, 2008, 2'000'000}};
inline constexpr double kOkOtherYearsExemption = 3'000'000;
inline constexpr int kOkLastYear = 2009;

// South Dakota inheritance tax (SDCL 10-40-9 to 10-40-13, repealed 2001;
// the lineal classes by year as the tax was phased out).  South Dakota levies
// no death tax in 2026; the plan's formulas do not call it.
inline constexpr Bracket kSd60[] = {{60'000, 0, 0.06}, {100'000, 2'400, 0.075}};
inline constexpr Bracket kSd70[] = {{70'000, 0, 0.06}, {100'000, 1'800, 0.075}};
inline constexpr Bracket kSd80[] = {{80'000, 0, 0.06}, {100'000, 1'200, 0.075}};
inline constexpr Bracket kSd90[] = {{90'000, 0, 0.06}, {100'000, 600, 0.075}};
inline constexpr Bracket kSdFrom2006[] = {{100'000, 0, 0.075}};
struct YearTable {
  int firstYear;
  int lastYear;
  std::span<const Bracket> table;
  double above;
};
inline constexpr YearTable kSdLineal[] = {
    {2002, 2002, kSd60, 60'000},        {2003, 2003, kSd70, 70'000},  {2004, 2004, kSd80, 80'000},
    {2005, 2005, kSd90, 90'000},        {2006, INT_MAX, kSdFrom2006, 100'000},
};
inline constexpr Bracket kSd3000[] = {{3'000, 0, 0.03}, {15'000, 360, 0.075}, {50'000, 2'985, 0.12},
                                      {100'000, 8'985, 0.15}};
inline constexpr Bracket kSd500[] = {{500, 0, 0.04}, {15'000, 580, 0.10}, {50'000, 4'080, 0.16},
                                     {100'000, 12'080, 0.20}};
inline constexpr Bracket kSd200[] = {{200, 0, 0.05}, {15'000, 740, 0.125}, {50'000, 5'115, 0.20},
                                     {100'000, 15'115, 0.25}};
inline constexpr Bracket kSd100[] = {{100, 0, 0.06}, {15'000, 894, 0.15}, {50'000, 6'144, 0.24},
                                     {100'000, 18'144, 0.30}};

// Tennessee inheritance tax (Tenn. Code 67-8-314); repealed for deaths from
// 2016 (Pub. Ch. 1057, 2012): kept for earlier deaths.
inline constexpr Bracket kTn[] = {{0, 0, 0.055}, {40'000, 2'200, 0.065}, {240'000, 15'200, 0.075},
                                  {440'000, 30'200, 0.095}};

// Washington estate tax (RCW 83.100.040, Table W of the Department of
// Revenue), by the table in force in the year of death: the rates of 2005
// (10-19%) to 2013; those of 2014 (10-20%, ESB 2075 of 2013); those for deaths
// from 1 July 2025 (10-35%, ESSB 5813 of 2025), in force in 2026.  A year
// whose law changed during it takes the later law.  The applicable exclusion
// of RCW 83.100.020 by year of death (3,000,000 from 1 July 2025; the CPI
// adjustment the statute makes from 2026 is not applied).  2004 uses the
// supplied alternative.
inline constexpr Bracket kWa[] = {
    {0, 0, 0.10},                {1'000'000, 100'000, 0.14},   {2'000'000, 240'000, 0.15},
    {3'000'000, 390'000, 0.16},  {4'000'000, 550'000, 0.17},   {6'000'000, 890'000, 0.18},
    {7'000'000, 1'070'000, 0.185}, {9'000'000, 1'440'000, 0.19},
};
inline constexpr Bracket kWa2014[] = {
    {0, 0, 0.10},                {1'000'000, 100'000, 0.14},   {2'000'000, 240'000, 0.15},
    {3'000'000, 390'000, 0.16},  {4'000'000, 550'000, 0.18},   {6'000'000, 910'000, 0.19},
    {7'000'000, 1'100'000, 0.195}, {9'000'000, 1'490'000, 0.20},
};
inline constexpr Bracket kWa2025[] = {
    {0, 0, 0.10},                  {1'000'000, 100'000, 0.15},   {2'000'000, 250'000, 0.17},
    {3'000'000, 420'000, 0.19},    {4'000'000, 610'000, 0.23},   {6'000'000, 1'070'000, 0.26},
    {7'000'000, 1'330'000, 0.30},  {9'000'000, 1'930'000, 0.35},
};
inline constexpr int kWaAlternativeYear = 2004;
struct DatedTable {
  int firstYear;
  std::span<const Bracket> table;
  double exclusion;
};
// Ascending by year; a year before the first row uses kWa without exclusion.
inline constexpr DatedTable kWaByYear[] = {
    {2005, kWa, 1'500'000},     {2006, kWa, 2'000'000},     {2014, kWa2014, 2'012'000},
    {2015, kWa2014, 2'054'000}, {2016, kWa2014, 2'079'000}, {2017, kWa2014, 2'129'000},
    {2018, kWa2014, 2'193'000}, {2025, kWa2025, 3'000'000},
};

// Proportional credit: 55% of x1 scaled by the share of x2 above 1,000,000.
inline constexpr double kProportionalFloor = 1'000'000;
inline constexpr double kProportionalRate = 0.55;

// Class filter: class number and the letter it passes.
struct ClassLetter {
  int classNumber;
  char letter;
};
inline constexpr ClassLetter kClassLetters[] = {{1, 'A'}, {2, 'B'}, {3, 'C'}, {4, 'G'},
                                                {5, 'O'}, {6, 'P'}, {7, 'H'}};

}  // namespace StateDeathTaxTables
