# QUVFRM3.DLL: the planning forms: retirement, then the results of each
# analysis (format: README.md).

form F_RETIRE
font title "Arial" 50 bold
font label "Arial" 36
font entry "Arial" 36
font small "Arial" 30 italic

page
text 150 200 title "Retirement"
line 150 230 2400 230 pen=4
text 150 290 small "Planned retirement ages and the planning horizon"

text 1500 380 label "Client"
text 2000 380 label "Spouse"
text 150 465 label "Planned retirement age"
field CLN_RETIRE_AGE[0] 1500 420 1800 480 font=entry baseline=465 picture="0" align=right framed
field SPS_RETIRE_AGE[0] 2000 420 2300 480 font=entry baseline=465 picture="0" align=right framed
text 150 555 label "Earliest retirement age"
field CLN_RETIRE_AGE[1] 1500 510 1800 570 font=entry baseline=555 picture="0" align=right framed
field SPS_RETIRE_AGE[1] 2000 510 2300 570 font=entry baseline=555 picture="0" align=right framed
text 150 645 label "Age at retirement"
field CLN_AGE[1] 1500 600 1800 660 font=entry baseline=645 picture="0" align=right display
field SPS_AGE[1] 2000 600 2300 660 font=entry baseline=645 picture="0" align=right display
text 150 735 label "Planning year of death"
field CLN_YR_OF_DEATH 1500 690 1800 750 font=entry baseline=735 picture="0" align=right framed
field SPS_YR_OF_DEATH 2000 690 2300 750 font=entry baseline=735 picture="0" align=right framed
panel 130 780 2420 1150 style=1
text 150 865 label "Years until retirement"
field YRS_TIL_RETIRE 1500 820 1800 880 font=entry baseline=865 picture="0" align=right display
text 150 955 label "Years in retirement"
field NR_OF_RETIRE_YRS 1500 910 1800 970 font=entry baseline=955 picture="0" align=right display
text 150 1045 label "Inflation rate"
field INFLATION_RATE 1500 1000 1800 1060 font=entry baseline=1045 picture="0.0%" align=right framed

# --- the plan's results: tax, distributions, benefits, needs, estate,
# --- life expectancy, allocation, insurance, Monte Carlo ---

form F_INCTAX
font title "Arial" 50 bold
font label "Arial" 36
font entry "Arial" 36
font small "Arial" 30 italic
font head "Arial" 34 bold

page
text 150 200 title "Income Tax"
line 150 230 2400 230 pen=4
text 150 290 small "Federal income tax of the base year and the four years after it"
text 1500 340 label "Filing status:"
field FILING_STATUS_TEXT 1800 300 2400 360 font=entry baseline=340 display
field TAX_YEAR[0] 950 355 1210 415 font=entry baseline=400 picture="0" align=right display
field TAX_YEAR[1] 1240 355 1500 415 font=entry baseline=400 picture="0" align=right display
field TAX_YEAR[2] 1530 355 1790 415 font=entry baseline=400 picture="0" align=right display
field TAX_YEAR[3] 1820 355 2080 415 font=entry baseline=400 picture="0" align=right display
field TAX_YEAR[4] 2110 355 2370 415 font=entry baseline=400 picture="0" align=right display
line 150 425 2400 425 pen=2
text 150 495 label "Wages less deferrals"
field IT_WAGES[0] 950 450 1210 510 font=entry baseline=495 picture="#,##0;(#,##0)" align=right display
field IT_WAGES[1] 1240 450 1500 510 font=entry baseline=495 picture="#,##0;(#,##0)" align=right display
field IT_WAGES[2] 1530 450 1790 510 font=entry baseline=495 picture="#,##0;(#,##0)" align=right display
field IT_WAGES[3] 1820 450 2080 510 font=entry baseline=495 picture="#,##0;(#,##0)" align=right display
field IT_WAGES[4] 2110 450 2370 510 font=entry baseline=495 picture="#,##0;(#,##0)" align=right display
text 150 570 label "Interest"
field IT_INTEREST[0] 950 525 1210 585 font=entry baseline=570 picture="#,##0;(#,##0)" align=right display
field IT_INTEREST[1] 1240 525 1500 585 font=entry baseline=570 picture="#,##0;(#,##0)" align=right display
field IT_INTEREST[2] 1530 525 1790 585 font=entry baseline=570 picture="#,##0;(#,##0)" align=right display
field IT_INTEREST[3] 1820 525 2080 585 font=entry baseline=570 picture="#,##0;(#,##0)" align=right display
field IT_INTEREST[4] 2110 525 2370 585 font=entry baseline=570 picture="#,##0;(#,##0)" align=right display
text 150 645 label "Dividends"
field IT_DIVIDENDS[0] 950 600 1210 660 font=entry baseline=645 picture="#,##0;(#,##0)" align=right display
field IT_DIVIDENDS[1] 1240 600 1500 660 font=entry baseline=645 picture="#,##0;(#,##0)" align=right display
field IT_DIVIDENDS[2] 1530 600 1790 660 font=entry baseline=645 picture="#,##0;(#,##0)" align=right display
field IT_DIVIDENDS[3] 1820 600 2080 660 font=entry baseline=645 picture="#,##0;(#,##0)" align=right display
field IT_DIVIDENDS[4] 2110 600 2370 660 font=entry baseline=645 picture="#,##0;(#,##0)" align=right display
text 150 720 label "Capital gains"
field IT_CAPITAL_GAINS[0] 950 675 1210 735 font=entry baseline=720 picture="#,##0;(#,##0)" align=right display
field IT_CAPITAL_GAINS[1] 1240 675 1500 735 font=entry baseline=720 picture="#,##0;(#,##0)" align=right display
field IT_CAPITAL_GAINS[2] 1530 675 1790 735 font=entry baseline=720 picture="#,##0;(#,##0)" align=right display
field IT_CAPITAL_GAINS[3] 1820 675 2080 735 font=entry baseline=720 picture="#,##0;(#,##0)" align=right display
field IT_CAPITAL_GAINS[4] 2110 675 2370 735 font=entry baseline=720 picture="#,##0;(#,##0)" align=right display
text 150 795 label "IRA distributions"
field IT_IRA_DISTRIBUTIONS[0] 950 750 1210 810 font=entry baseline=795 picture="#,##0;(#,##0)" align=right display
field IT_IRA_DISTRIBUTIONS[1] 1240 750 1500 810 font=entry baseline=795 picture="#,##0;(#,##0)" align=right display
field IT_IRA_DISTRIBUTIONS[2] 1530 750 1790 810 font=entry baseline=795 picture="#,##0;(#,##0)" align=right display
field IT_IRA_DISTRIBUTIONS[3] 1820 750 2080 810 font=entry baseline=795 picture="#,##0;(#,##0)" align=right display
field IT_IRA_DISTRIBUTIONS[4] 2110 750 2370 810 font=entry baseline=795 picture="#,##0;(#,##0)" align=right display
text 150 870 label "Social security benefits"
field IT_SS_BENEFITS[0] 950 825 1210 885 font=entry baseline=870 picture="#,##0;(#,##0)" align=right display
field IT_SS_BENEFITS[1] 1240 825 1500 885 font=entry baseline=870 picture="#,##0;(#,##0)" align=right display
field IT_SS_BENEFITS[2] 1530 825 1790 885 font=entry baseline=870 picture="#,##0;(#,##0)" align=right display
field IT_SS_BENEFITS[3] 1820 825 2080 885 font=entry baseline=870 picture="#,##0;(#,##0)" align=right display
field IT_SS_BENEFITS[4] 2110 825 2370 885 font=entry baseline=870 picture="#,##0;(#,##0)" align=right display
text 150 945 label "  taxable part"
field TAXABLE_SS_BENEFITS[0] 950 900 1210 960 font=entry baseline=945 picture="#,##0;(#,##0)" align=right display
field TAXABLE_SS_BENEFITS[1] 1240 900 1500 960 font=entry baseline=945 picture="#,##0;(#,##0)" align=right display
field TAXABLE_SS_BENEFITS[2] 1530 900 1790 960 font=entry baseline=945 picture="#,##0;(#,##0)" align=right display
field TAXABLE_SS_BENEFITS[3] 1820 900 2080 960 font=entry baseline=945 picture="#,##0;(#,##0)" align=right display
field TAXABLE_SS_BENEFITS[4] 2110 900 2370 960 font=entry baseline=945 picture="#,##0;(#,##0)" align=right display
text 150 1020 label "Adjusted gross income"
field ADJUSTED_GROSS_INCOME[0] 950 975 1210 1035 font=entry baseline=1020 picture="#,##0;(#,##0)" align=right display
field ADJUSTED_GROSS_INCOME[1] 1240 975 1500 1035 font=entry baseline=1020 picture="#,##0;(#,##0)" align=right display
field ADJUSTED_GROSS_INCOME[2] 1530 975 1790 1035 font=entry baseline=1020 picture="#,##0;(#,##0)" align=right display
field ADJUSTED_GROSS_INCOME[3] 1820 975 2080 1035 font=entry baseline=1020 picture="#,##0;(#,##0)" align=right display
field ADJUSTED_GROSS_INCOME[4] 2110 975 2370 1035 font=entry baseline=1020 picture="#,##0;(#,##0)" align=right display
text 150 1095 label "Standard deduction"
field STANDARD_DEDUCTION[0] 950 1050 1210 1110 font=entry baseline=1095 picture="#,##0;(#,##0)" align=right display
field STANDARD_DEDUCTION[1] 1240 1050 1500 1110 font=entry baseline=1095 picture="#,##0;(#,##0)" align=right display
field STANDARD_DEDUCTION[2] 1530 1050 1790 1110 font=entry baseline=1095 picture="#,##0;(#,##0)" align=right display
field STANDARD_DEDUCTION[3] 1820 1050 2080 1110 font=entry baseline=1095 picture="#,##0;(#,##0)" align=right display
field STANDARD_DEDUCTION[4] 2110 1050 2370 1110 font=entry baseline=1095 picture="#,##0;(#,##0)" align=right display
text 150 1170 label "Itemized deductions"
field ITEMIZED_DEDUCTIONS[0] 950 1125 1210 1185 font=entry baseline=1170 picture="#,##0;(#,##0)" align=right display
field ITEMIZED_DEDUCTIONS[1] 1240 1125 1500 1185 font=entry baseline=1170 picture="#,##0;(#,##0)" align=right display
field ITEMIZED_DEDUCTIONS[2] 1530 1125 1790 1185 font=entry baseline=1170 picture="#,##0;(#,##0)" align=right display
field ITEMIZED_DEDUCTIONS[3] 1820 1125 2080 1185 font=entry baseline=1170 picture="#,##0;(#,##0)" align=right display
field ITEMIZED_DEDUCTIONS[4] 2110 1125 2370 1185 font=entry baseline=1170 picture="#,##0;(#,##0)" align=right display
text 150 1245 label "Deduction for seniors"
field SENIOR_DEDUCTION[0] 950 1200 1210 1260 font=entry baseline=1245 picture="#,##0;(#,##0)" align=right display
field SENIOR_DEDUCTION[1] 1240 1200 1500 1260 font=entry baseline=1245 picture="#,##0;(#,##0)" align=right display
field SENIOR_DEDUCTION[2] 1530 1200 1790 1260 font=entry baseline=1245 picture="#,##0;(#,##0)" align=right display
field SENIOR_DEDUCTION[3] 1820 1200 2080 1260 font=entry baseline=1245 picture="#,##0;(#,##0)" align=right display
field SENIOR_DEDUCTION[4] 2110 1200 2370 1260 font=entry baseline=1245 picture="#,##0;(#,##0)" align=right display
text 150 1320 label "Charitable gifts without itemizing"
field CHARITY_WITHOUT_ITEMIZING[0] 950 1275 1210 1335 font=entry baseline=1320 picture="#,##0;(#,##0)" align=right display
field CHARITY_WITHOUT_ITEMIZING[1] 1240 1275 1500 1335 font=entry baseline=1320 picture="#,##0;(#,##0)" align=right display
field CHARITY_WITHOUT_ITEMIZING[2] 1530 1275 1790 1335 font=entry baseline=1320 picture="#,##0;(#,##0)" align=right display
field CHARITY_WITHOUT_ITEMIZING[3] 1820 1275 2080 1335 font=entry baseline=1320 picture="#,##0;(#,##0)" align=right display
field CHARITY_WITHOUT_ITEMIZING[4] 2110 1275 2370 1335 font=entry baseline=1320 picture="#,##0;(#,##0)" align=right display
text 150 1395 label "Taxable income"
field TAXABLE_INCOME[0] 950 1350 1210 1410 font=entry baseline=1395 picture="#,##0;(#,##0)" align=right display
field TAXABLE_INCOME[1] 1240 1350 1500 1410 font=entry baseline=1395 picture="#,##0;(#,##0)" align=right display
field TAXABLE_INCOME[2] 1530 1350 1790 1410 font=entry baseline=1395 picture="#,##0;(#,##0)" align=right display
field TAXABLE_INCOME[3] 1820 1350 2080 1410 font=entry baseline=1395 picture="#,##0;(#,##0)" align=right display
field TAXABLE_INCOME[4] 2110 1350 2370 1410 font=entry baseline=1395 picture="#,##0;(#,##0)" align=right display
text 150 1470 label "Tax on ordinary income"
field ORDINARY_INCOME_TAX[0] 950 1425 1210 1485 font=entry baseline=1470 picture="#,##0;(#,##0)" align=right display
field ORDINARY_INCOME_TAX[1] 1240 1425 1500 1485 font=entry baseline=1470 picture="#,##0;(#,##0)" align=right display
field ORDINARY_INCOME_TAX[2] 1530 1425 1790 1485 font=entry baseline=1470 picture="#,##0;(#,##0)" align=right display
field ORDINARY_INCOME_TAX[3] 1820 1425 2080 1485 font=entry baseline=1470 picture="#,##0;(#,##0)" align=right display
field ORDINARY_INCOME_TAX[4] 2110 1425 2370 1485 font=entry baseline=1470 picture="#,##0;(#,##0)" align=right display
text 150 1545 label "Tax on dividends and gains"
field CAPITAL_GAINS_TAX[0] 950 1500 1210 1560 font=entry baseline=1545 picture="#,##0;(#,##0)" align=right display
field CAPITAL_GAINS_TAX[1] 1240 1500 1500 1560 font=entry baseline=1545 picture="#,##0;(#,##0)" align=right display
field CAPITAL_GAINS_TAX[2] 1530 1500 1790 1560 font=entry baseline=1545 picture="#,##0;(#,##0)" align=right display
field CAPITAL_GAINS_TAX[3] 1820 1500 2080 1560 font=entry baseline=1545 picture="#,##0;(#,##0)" align=right display
field CAPITAL_GAINS_TAX[4] 2110 1500 2370 1560 font=entry baseline=1545 picture="#,##0;(#,##0)" align=right display
text 150 1620 label "Child tax credit"
field CHILD_TAX_CREDIT[0] 950 1575 1210 1635 font=entry baseline=1620 picture="#,##0;(#,##0)" align=right display
field CHILD_TAX_CREDIT[1] 1240 1575 1500 1635 font=entry baseline=1620 picture="#,##0;(#,##0)" align=right display
field CHILD_TAX_CREDIT[2] 1530 1575 1790 1635 font=entry baseline=1620 picture="#,##0;(#,##0)" align=right display
field CHILD_TAX_CREDIT[3] 1820 1575 2080 1635 font=entry baseline=1620 picture="#,##0;(#,##0)" align=right display
field CHILD_TAX_CREDIT[4] 2110 1575 2370 1635 font=entry baseline=1620 picture="#,##0;(#,##0)" align=right display
text 150 1695 label "Net investment income tax"
field NET_INVESTMENT_INCOME_TAX[0] 950 1650 1210 1710 font=entry baseline=1695 picture="#,##0;(#,##0)" align=right display
field NET_INVESTMENT_INCOME_TAX[1] 1240 1650 1500 1710 font=entry baseline=1695 picture="#,##0;(#,##0)" align=right display
field NET_INVESTMENT_INCOME_TAX[2] 1530 1650 1790 1710 font=entry baseline=1695 picture="#,##0;(#,##0)" align=right display
field NET_INVESTMENT_INCOME_TAX[3] 1820 1650 2080 1710 font=entry baseline=1695 picture="#,##0;(#,##0)" align=right display
field NET_INVESTMENT_INCOME_TAX[4] 2110 1650 2370 1710 font=entry baseline=1695 picture="#,##0;(#,##0)" align=right display
text 150 1770 label "Federal income tax"
field FEDERAL_INCOME_TAX[0] 950 1725 1210 1785 font=entry baseline=1770 picture="#,##0;(#,##0)" align=right display
field FEDERAL_INCOME_TAX[1] 1240 1725 1500 1785 font=entry baseline=1770 picture="#,##0;(#,##0)" align=right display
field FEDERAL_INCOME_TAX[2] 1530 1725 1790 1785 font=entry baseline=1770 picture="#,##0;(#,##0)" align=right display
field FEDERAL_INCOME_TAX[3] 1820 1725 2080 1785 font=entry baseline=1770 picture="#,##0;(#,##0)" align=right display
field FEDERAL_INCOME_TAX[4] 2110 1725 2370 1785 font=entry baseline=1770 picture="#,##0;(#,##0)" align=right display
text 150 1845 label "Marginal rate"
field MARGINAL_TAX_RATE[0] 950 1800 1210 1860 font=entry baseline=1845 picture="0%" align=right display
field MARGINAL_TAX_RATE[1] 1240 1800 1500 1860 font=entry baseline=1845 picture="0%" align=right display
field MARGINAL_TAX_RATE[2] 1530 1800 1790 1860 font=entry baseline=1845 picture="0%" align=right display
field MARGINAL_TAX_RATE[3] 1820 1800 2080 1860 font=entry baseline=1845 picture="0%" align=right display
field MARGINAL_TAX_RATE[4] 2110 1800 2370 1860 font=entry baseline=1845 picture="0%" align=right display
text 150 1920 label "Average rate"
field AVERAGE_TAX_RATE[0] 950 1875 1210 1935 font=entry baseline=1920 picture="0.0%" align=right display
field AVERAGE_TAX_RATE[1] 1240 1875 1500 1935 font=entry baseline=1920 picture="0.0%" align=right display
field AVERAGE_TAX_RATE[2] 1530 1875 1790 1935 font=entry baseline=1920 picture="0.0%" align=right display
field AVERAGE_TAX_RATE[3] 1820 1875 2080 1935 font=entry baseline=1920 picture="0.0%" align=right display
field AVERAGE_TAX_RATE[4] 2110 1875 2370 1935 font=entry baseline=1920 picture="0.0%" align=right display
text 150 1995 label "Payroll tax"
field PAYROLL_TAX[0] 950 1950 1210 2010 font=entry baseline=1995 picture="#,##0;(#,##0)" align=right display
field PAYROLL_TAX[1] 1240 1950 1500 2010 font=entry baseline=1995 picture="#,##0;(#,##0)" align=right display
field PAYROLL_TAX[2] 1530 1950 1790 2010 font=entry baseline=1995 picture="#,##0;(#,##0)" align=right display
field PAYROLL_TAX[3] 1820 1950 2080 2010 font=entry baseline=1995 picture="#,##0;(#,##0)" align=right display
field PAYROLL_TAX[4] 2110 1950 2370 2010 font=entry baseline=1995 picture="#,##0;(#,##0)" align=right display
text 150 2070 label "  of which additional Medicare tax"
field ADDITIONAL_MEDICARE_TAX[0] 950 2025 1210 2085 font=entry baseline=2070 picture="#,##0;(#,##0)" align=right display
field ADDITIONAL_MEDICARE_TAX[1] 1240 2025 1500 2085 font=entry baseline=2070 picture="#,##0;(#,##0)" align=right display
field ADDITIONAL_MEDICARE_TAX[2] 1530 2025 1790 2085 font=entry baseline=2070 picture="#,##0;(#,##0)" align=right display
field ADDITIONAL_MEDICARE_TAX[3] 1820 2025 2080 2085 font=entry baseline=2070 picture="#,##0;(#,##0)" align=right display
field ADDITIONAL_MEDICARE_TAX[4] 2110 2025 2370 2085 font=entry baseline=2070 picture="#,##0;(#,##0)" align=right display

page
text 150 200 title "Income Tax: Brackets"
line 150 230 2400 230 pen=4
text 150 290 small "The lower limit of each bracket and the tax at it, by year (filing status of the plan)"
field TAX_YEAR[0] 700 355 1000 415 font=entry baseline=400 picture="0" align=right display
field TAX_YEAR[1] 1040 355 1340 415 font=entry baseline=400 picture="0" align=right display
field TAX_YEAR[2] 1380 355 1680 415 font=entry baseline=400 picture="0" align=right display
field TAX_YEAR[3] 1720 355 2020 415 font=entry baseline=400 picture="0" align=right display
field TAX_YEAR[4] 2060 355 2360 415 font=entry baseline=400 picture="0" align=right display
text 150 520 label "12% from"
text 150 590 small "  tax there"
field TAX_BRACKET_LIMIT[0] 700 475 1000 535 font=entry baseline=520 picture="#,##0;(#,##0)" align=right display
field TAX_AT_LIMIT[0] 700 545 1000 605 font=entry baseline=590 picture="#,##0.00" align=right display
field TAX_BRACKET_LIMIT[6] 1040 475 1340 535 font=entry baseline=520 picture="#,##0;(#,##0)" align=right display
field TAX_AT_LIMIT[6] 1040 545 1340 605 font=entry baseline=590 picture="#,##0.00" align=right display
field TAX_BRACKET_LIMIT[12] 1380 475 1680 535 font=entry baseline=520 picture="#,##0;(#,##0)" align=right display
field TAX_AT_LIMIT[12] 1380 545 1680 605 font=entry baseline=590 picture="#,##0.00" align=right display
field TAX_BRACKET_LIMIT[18] 1720 475 2020 535 font=entry baseline=520 picture="#,##0;(#,##0)" align=right display
field TAX_AT_LIMIT[18] 1720 545 2020 605 font=entry baseline=590 picture="#,##0.00" align=right display
field TAX_BRACKET_LIMIT[24] 2060 475 2360 535 font=entry baseline=520 picture="#,##0;(#,##0)" align=right display
field TAX_AT_LIMIT[24] 2060 545 2360 605 font=entry baseline=590 picture="#,##0.00" align=right display
text 150 690 label "22% from"
text 150 760 small "  tax there"
field TAX_BRACKET_LIMIT[1] 700 645 1000 705 font=entry baseline=690 picture="#,##0;(#,##0)" align=right display
field TAX_AT_LIMIT[1] 700 715 1000 775 font=entry baseline=760 picture="#,##0.00" align=right display
field TAX_BRACKET_LIMIT[7] 1040 645 1340 705 font=entry baseline=690 picture="#,##0;(#,##0)" align=right display
field TAX_AT_LIMIT[7] 1040 715 1340 775 font=entry baseline=760 picture="#,##0.00" align=right display
field TAX_BRACKET_LIMIT[13] 1380 645 1680 705 font=entry baseline=690 picture="#,##0;(#,##0)" align=right display
field TAX_AT_LIMIT[13] 1380 715 1680 775 font=entry baseline=760 picture="#,##0.00" align=right display
field TAX_BRACKET_LIMIT[19] 1720 645 2020 705 font=entry baseline=690 picture="#,##0;(#,##0)" align=right display
field TAX_AT_LIMIT[19] 1720 715 2020 775 font=entry baseline=760 picture="#,##0.00" align=right display
field TAX_BRACKET_LIMIT[25] 2060 645 2360 705 font=entry baseline=690 picture="#,##0;(#,##0)" align=right display
field TAX_AT_LIMIT[25] 2060 715 2360 775 font=entry baseline=760 picture="#,##0.00" align=right display
text 150 860 label "24% from"
text 150 930 small "  tax there"
field TAX_BRACKET_LIMIT[2] 700 815 1000 875 font=entry baseline=860 picture="#,##0;(#,##0)" align=right display
field TAX_AT_LIMIT[2] 700 885 1000 945 font=entry baseline=930 picture="#,##0.00" align=right display
field TAX_BRACKET_LIMIT[8] 1040 815 1340 875 font=entry baseline=860 picture="#,##0;(#,##0)" align=right display
field TAX_AT_LIMIT[8] 1040 885 1340 945 font=entry baseline=930 picture="#,##0.00" align=right display
field TAX_BRACKET_LIMIT[14] 1380 815 1680 875 font=entry baseline=860 picture="#,##0;(#,##0)" align=right display
field TAX_AT_LIMIT[14] 1380 885 1680 945 font=entry baseline=930 picture="#,##0.00" align=right display
field TAX_BRACKET_LIMIT[20] 1720 815 2020 875 font=entry baseline=860 picture="#,##0;(#,##0)" align=right display
field TAX_AT_LIMIT[20] 1720 885 2020 945 font=entry baseline=930 picture="#,##0.00" align=right display
field TAX_BRACKET_LIMIT[26] 2060 815 2360 875 font=entry baseline=860 picture="#,##0;(#,##0)" align=right display
field TAX_AT_LIMIT[26] 2060 885 2360 945 font=entry baseline=930 picture="#,##0.00" align=right display
text 150 1030 label "32% from"
text 150 1100 small "  tax there"
field TAX_BRACKET_LIMIT[3] 700 985 1000 1045 font=entry baseline=1030 picture="#,##0;(#,##0)" align=right display
field TAX_AT_LIMIT[3] 700 1055 1000 1115 font=entry baseline=1100 picture="#,##0.00" align=right display
field TAX_BRACKET_LIMIT[9] 1040 985 1340 1045 font=entry baseline=1030 picture="#,##0;(#,##0)" align=right display
field TAX_AT_LIMIT[9] 1040 1055 1340 1115 font=entry baseline=1100 picture="#,##0.00" align=right display
field TAX_BRACKET_LIMIT[15] 1380 985 1680 1045 font=entry baseline=1030 picture="#,##0;(#,##0)" align=right display
field TAX_AT_LIMIT[15] 1380 1055 1680 1115 font=entry baseline=1100 picture="#,##0.00" align=right display
field TAX_BRACKET_LIMIT[21] 1720 985 2020 1045 font=entry baseline=1030 picture="#,##0;(#,##0)" align=right display
field TAX_AT_LIMIT[21] 1720 1055 2020 1115 font=entry baseline=1100 picture="#,##0.00" align=right display
field TAX_BRACKET_LIMIT[27] 2060 985 2360 1045 font=entry baseline=1030 picture="#,##0;(#,##0)" align=right display
field TAX_AT_LIMIT[27] 2060 1055 2360 1115 font=entry baseline=1100 picture="#,##0.00" align=right display
text 150 1200 label "35% from"
text 150 1270 small "  tax there"
field TAX_BRACKET_LIMIT[4] 700 1155 1000 1215 font=entry baseline=1200 picture="#,##0;(#,##0)" align=right display
field TAX_AT_LIMIT[4] 700 1225 1000 1285 font=entry baseline=1270 picture="#,##0.00" align=right display
field TAX_BRACKET_LIMIT[10] 1040 1155 1340 1215 font=entry baseline=1200 picture="#,##0;(#,##0)" align=right display
field TAX_AT_LIMIT[10] 1040 1225 1340 1285 font=entry baseline=1270 picture="#,##0.00" align=right display
field TAX_BRACKET_LIMIT[16] 1380 1155 1680 1215 font=entry baseline=1200 picture="#,##0;(#,##0)" align=right display
field TAX_AT_LIMIT[16] 1380 1225 1680 1285 font=entry baseline=1270 picture="#,##0.00" align=right display
field TAX_BRACKET_LIMIT[22] 1720 1155 2020 1215 font=entry baseline=1200 picture="#,##0;(#,##0)" align=right display
field TAX_AT_LIMIT[22] 1720 1225 2020 1285 font=entry baseline=1270 picture="#,##0.00" align=right display
field TAX_BRACKET_LIMIT[28] 2060 1155 2360 1215 font=entry baseline=1200 picture="#,##0;(#,##0)" align=right display
field TAX_AT_LIMIT[28] 2060 1225 2360 1285 font=entry baseline=1270 picture="#,##0.00" align=right display
text 150 1370 label "37% from"
text 150 1440 small "  tax there"
field TAX_BRACKET_LIMIT[5] 700 1325 1000 1385 font=entry baseline=1370 picture="#,##0;(#,##0)" align=right display
field TAX_AT_LIMIT[5] 700 1395 1000 1455 font=entry baseline=1440 picture="#,##0.00" align=right display
field TAX_BRACKET_LIMIT[11] 1040 1325 1340 1385 font=entry baseline=1370 picture="#,##0;(#,##0)" align=right display
field TAX_AT_LIMIT[11] 1040 1395 1340 1455 font=entry baseline=1440 picture="#,##0.00" align=right display
field TAX_BRACKET_LIMIT[17] 1380 1325 1680 1385 font=entry baseline=1370 picture="#,##0;(#,##0)" align=right display
field TAX_AT_LIMIT[17] 1380 1395 1680 1455 font=entry baseline=1440 picture="#,##0.00" align=right display
field TAX_BRACKET_LIMIT[23] 1720 1325 2020 1385 font=entry baseline=1370 picture="#,##0;(#,##0)" align=right display
field TAX_AT_LIMIT[23] 1720 1395 2020 1455 font=entry baseline=1440 picture="#,##0.00" align=right display
field TAX_BRACKET_LIMIT[29] 2060 1325 2360 1385 font=entry baseline=1370 picture="#,##0;(#,##0)" align=right display
field TAX_AT_LIMIT[29] 2060 1395 2360 1455 font=entry baseline=1440 picture="#,##0.00" align=right display
text 150 1580 label "Gains taxed at 0% up to"
field CG_ZERO_TOP[0] 700 1535 1000 1595 font=entry baseline=1580 picture="#,##0;(#,##0)" align=right display
field CG_ZERO_TOP[1] 1040 1535 1340 1595 font=entry baseline=1580 picture="#,##0;(#,##0)" align=right display
field CG_ZERO_TOP[2] 1380 1535 1680 1595 font=entry baseline=1580 picture="#,##0;(#,##0)" align=right display
field CG_ZERO_TOP[3] 1720 1535 2020 1595 font=entry baseline=1580 picture="#,##0;(#,##0)" align=right display
field CG_ZERO_TOP[4] 2060 1535 2360 1595 font=entry baseline=1580 picture="#,##0;(#,##0)" align=right display
text 150 1670 label "  and at 15% up to"
field CG_FIFTEEN_TOP[0] 700 1625 1000 1685 font=entry baseline=1670 picture="#,##0;(#,##0)" align=right display
field CG_FIFTEEN_TOP[1] 1040 1625 1340 1685 font=entry baseline=1670 picture="#,##0;(#,##0)" align=right display
field CG_FIFTEEN_TOP[2] 1380 1625 1680 1685 font=entry baseline=1670 picture="#,##0;(#,##0)" align=right display
field CG_FIFTEEN_TOP[3] 1720 1625 2020 1685 font=entry baseline=1670 picture="#,##0;(#,##0)" align=right display
field CG_FIFTEEN_TOP[4] 2060 1625 2360 1685 font=entry baseline=1670 picture="#,##0;(#,##0)" align=right display

form F_RMD
font title "Arial" 50 bold
font label "Arial" 36
font entry "Arial" 36
font small "Arial" 30 italic
font head "Arial" 34 bold

page
text 150 200 title "Required Minimum Distributions"
line 150 230 2400 230 pen=4
text 150 290 small "From the IRAs and plans of the investment itemization, by the Uniform Lifetime Table"
text 1500 380 head "Client"
text 2000 380 head "Spouse"
text 150 460 label "Balance of IRAs and plans today"
field CLN_QUALIFIED_BALANCE 1500 415 1880 475 font=entry baseline=460 picture="#,##0;(#,##0)" align=right display
field SPS_QUALIFIED_BALANCE 2000 415 2380 475 font=entry baseline=460 picture="#,##0;(#,##0)" align=right display
text 150 550 label "At retirement, with the deferrals"
field CLN_QUALIFIED_AT_RETIREMENT 1500 505 1880 565 font=entry baseline=550 picture="#,##0;(#,##0)" align=right display
field SPS_QUALIFIED_AT_RETIREMENT 2000 505 2380 565 font=entry baseline=550 picture="#,##0;(#,##0)" align=right display
text 150 640 label "Distributions begin at age"
field CLN_RMD_START_AGE 1500 595 1880 655 font=entry baseline=640 picture="0" align=right display
field SPS_RMD_START_AGE 2000 595 2380 655 font=entry baseline=640 picture="0" align=right display
text 150 750 head "Year"
text 400 750 head "Age"
text 600 750 head "Client balance"
text 1000 750 head "Divisor"
text 1250 750 head "Client RMD"
text 1600 750 head "Age"
text 1780 750 head "Spouse balance"
text 2150 750 head "Spouse RMD"
line 150 775 2420 775 pen=2
field RMD_YEAR[0] 150 805 350 865 font=entry baseline=850 picture="0" align=right display
field CLN_AGE_IN_RMD_YEAR[0] 380 805 530 865 font=entry baseline=850 picture="0" align=right display
field CLN_RMD_BALANCE[0] 560 805 940 865 font=entry baseline=850 picture="#,##0;(#,##0)" align=right display
field RMD_DIVISOR[0] 960 805 1180 865 font=entry baseline=850 picture="0.0" align=right display
field CLN_RMD[0] 1200 805 1540 865 font=entry baseline=850 picture="#,##0;(#,##0)" align=right display
field SPS_AGE_IN_RMD_YEAR[0] 1560 805 1710 865 font=entry baseline=850 picture="0" align=right display
field SPS_RMD_BALANCE[0] 1730 805 2110 865 font=entry baseline=850 picture="#,##0;(#,##0)" align=right display
field SPS_RMD[0] 2130 805 2420 865 font=entry baseline=850 picture="#,##0;(#,##0)" align=right display
field RMD_YEAR[1] 150 875 350 935 font=entry baseline=920 picture="0" align=right display
field CLN_AGE_IN_RMD_YEAR[1] 380 875 530 935 font=entry baseline=920 picture="0" align=right display
field CLN_RMD_BALANCE[1] 560 875 940 935 font=entry baseline=920 picture="#,##0;(#,##0)" align=right display
field RMD_DIVISOR[1] 960 875 1180 935 font=entry baseline=920 picture="0.0" align=right display
field CLN_RMD[1] 1200 875 1540 935 font=entry baseline=920 picture="#,##0;(#,##0)" align=right display
field SPS_AGE_IN_RMD_YEAR[1] 1560 875 1710 935 font=entry baseline=920 picture="0" align=right display
field SPS_RMD_BALANCE[1] 1730 875 2110 935 font=entry baseline=920 picture="#,##0;(#,##0)" align=right display
field SPS_RMD[1] 2130 875 2420 935 font=entry baseline=920 picture="#,##0;(#,##0)" align=right display
field RMD_YEAR[2] 150 945 350 1005 font=entry baseline=990 picture="0" align=right display
field CLN_AGE_IN_RMD_YEAR[2] 380 945 530 1005 font=entry baseline=990 picture="0" align=right display
field CLN_RMD_BALANCE[2] 560 945 940 1005 font=entry baseline=990 picture="#,##0;(#,##0)" align=right display
field RMD_DIVISOR[2] 960 945 1180 1005 font=entry baseline=990 picture="0.0" align=right display
field CLN_RMD[2] 1200 945 1540 1005 font=entry baseline=990 picture="#,##0;(#,##0)" align=right display
field SPS_AGE_IN_RMD_YEAR[2] 1560 945 1710 1005 font=entry baseline=990 picture="0" align=right display
field SPS_RMD_BALANCE[2] 1730 945 2110 1005 font=entry baseline=990 picture="#,##0;(#,##0)" align=right display
field SPS_RMD[2] 2130 945 2420 1005 font=entry baseline=990 picture="#,##0;(#,##0)" align=right display
field RMD_YEAR[3] 150 1015 350 1075 font=entry baseline=1060 picture="0" align=right display
field CLN_AGE_IN_RMD_YEAR[3] 380 1015 530 1075 font=entry baseline=1060 picture="0" align=right display
field CLN_RMD_BALANCE[3] 560 1015 940 1075 font=entry baseline=1060 picture="#,##0;(#,##0)" align=right display
field RMD_DIVISOR[3] 960 1015 1180 1075 font=entry baseline=1060 picture="0.0" align=right display
field CLN_RMD[3] 1200 1015 1540 1075 font=entry baseline=1060 picture="#,##0;(#,##0)" align=right display
field SPS_AGE_IN_RMD_YEAR[3] 1560 1015 1710 1075 font=entry baseline=1060 picture="0" align=right display
field SPS_RMD_BALANCE[3] 1730 1015 2110 1075 font=entry baseline=1060 picture="#,##0;(#,##0)" align=right display
field SPS_RMD[3] 2130 1015 2420 1075 font=entry baseline=1060 picture="#,##0;(#,##0)" align=right display
field RMD_YEAR[4] 150 1085 350 1145 font=entry baseline=1130 picture="0" align=right display
field CLN_AGE_IN_RMD_YEAR[4] 380 1085 530 1145 font=entry baseline=1130 picture="0" align=right display
field CLN_RMD_BALANCE[4] 560 1085 940 1145 font=entry baseline=1130 picture="#,##0;(#,##0)" align=right display
field RMD_DIVISOR[4] 960 1085 1180 1145 font=entry baseline=1130 picture="0.0" align=right display
field CLN_RMD[4] 1200 1085 1540 1145 font=entry baseline=1130 picture="#,##0;(#,##0)" align=right display
field SPS_AGE_IN_RMD_YEAR[4] 1560 1085 1710 1145 font=entry baseline=1130 picture="0" align=right display
field SPS_RMD_BALANCE[4] 1730 1085 2110 1145 font=entry baseline=1130 picture="#,##0;(#,##0)" align=right display
field SPS_RMD[4] 2130 1085 2420 1145 font=entry baseline=1130 picture="#,##0;(#,##0)" align=right display
field RMD_YEAR[5] 150 1155 350 1215 font=entry baseline=1200 picture="0" align=right display
field CLN_AGE_IN_RMD_YEAR[5] 380 1155 530 1215 font=entry baseline=1200 picture="0" align=right display
field CLN_RMD_BALANCE[5] 560 1155 940 1215 font=entry baseline=1200 picture="#,##0;(#,##0)" align=right display
field RMD_DIVISOR[5] 960 1155 1180 1215 font=entry baseline=1200 picture="0.0" align=right display
field CLN_RMD[5] 1200 1155 1540 1215 font=entry baseline=1200 picture="#,##0;(#,##0)" align=right display
field SPS_AGE_IN_RMD_YEAR[5] 1560 1155 1710 1215 font=entry baseline=1200 picture="0" align=right display
field SPS_RMD_BALANCE[5] 1730 1155 2110 1215 font=entry baseline=1200 picture="#,##0;(#,##0)" align=right display
field SPS_RMD[5] 2130 1155 2420 1215 font=entry baseline=1200 picture="#,##0;(#,##0)" align=right display
field RMD_YEAR[6] 150 1225 350 1285 font=entry baseline=1270 picture="0" align=right display
field CLN_AGE_IN_RMD_YEAR[6] 380 1225 530 1285 font=entry baseline=1270 picture="0" align=right display
field CLN_RMD_BALANCE[6] 560 1225 940 1285 font=entry baseline=1270 picture="#,##0;(#,##0)" align=right display
field RMD_DIVISOR[6] 960 1225 1180 1285 font=entry baseline=1270 picture="0.0" align=right display
field CLN_RMD[6] 1200 1225 1540 1285 font=entry baseline=1270 picture="#,##0;(#,##0)" align=right display
field SPS_AGE_IN_RMD_YEAR[6] 1560 1225 1710 1285 font=entry baseline=1270 picture="0" align=right display
field SPS_RMD_BALANCE[6] 1730 1225 2110 1285 font=entry baseline=1270 picture="#,##0;(#,##0)" align=right display
field SPS_RMD[6] 2130 1225 2420 1285 font=entry baseline=1270 picture="#,##0;(#,##0)" align=right display
field RMD_YEAR[7] 150 1295 350 1355 font=entry baseline=1340 picture="0" align=right display
field CLN_AGE_IN_RMD_YEAR[7] 380 1295 530 1355 font=entry baseline=1340 picture="0" align=right display
field CLN_RMD_BALANCE[7] 560 1295 940 1355 font=entry baseline=1340 picture="#,##0;(#,##0)" align=right display
field RMD_DIVISOR[7] 960 1295 1180 1355 font=entry baseline=1340 picture="0.0" align=right display
field CLN_RMD[7] 1200 1295 1540 1355 font=entry baseline=1340 picture="#,##0;(#,##0)" align=right display
field SPS_AGE_IN_RMD_YEAR[7] 1560 1295 1710 1355 font=entry baseline=1340 picture="0" align=right display
field SPS_RMD_BALANCE[7] 1730 1295 2110 1355 font=entry baseline=1340 picture="#,##0;(#,##0)" align=right display
field SPS_RMD[7] 2130 1295 2420 1355 font=entry baseline=1340 picture="#,##0;(#,##0)" align=right display
field RMD_YEAR[8] 150 1365 350 1425 font=entry baseline=1410 picture="0" align=right display
field CLN_AGE_IN_RMD_YEAR[8] 380 1365 530 1425 font=entry baseline=1410 picture="0" align=right display
field CLN_RMD_BALANCE[8] 560 1365 940 1425 font=entry baseline=1410 picture="#,##0;(#,##0)" align=right display
field RMD_DIVISOR[8] 960 1365 1180 1425 font=entry baseline=1410 picture="0.0" align=right display
field CLN_RMD[8] 1200 1365 1540 1425 font=entry baseline=1410 picture="#,##0;(#,##0)" align=right display
field SPS_AGE_IN_RMD_YEAR[8] 1560 1365 1710 1425 font=entry baseline=1410 picture="0" align=right display
field SPS_RMD_BALANCE[8] 1730 1365 2110 1425 font=entry baseline=1410 picture="#,##0;(#,##0)" align=right display
field SPS_RMD[8] 2130 1365 2420 1425 font=entry baseline=1410 picture="#,##0;(#,##0)" align=right display
field RMD_YEAR[9] 150 1435 350 1495 font=entry baseline=1480 picture="0" align=right display
field CLN_AGE_IN_RMD_YEAR[9] 380 1435 530 1495 font=entry baseline=1480 picture="0" align=right display
field CLN_RMD_BALANCE[9] 560 1435 940 1495 font=entry baseline=1480 picture="#,##0;(#,##0)" align=right display
field RMD_DIVISOR[9] 960 1435 1180 1495 font=entry baseline=1480 picture="0.0" align=right display
field CLN_RMD[9] 1200 1435 1540 1495 font=entry baseline=1480 picture="#,##0;(#,##0)" align=right display
field SPS_AGE_IN_RMD_YEAR[9] 1560 1435 1710 1495 font=entry baseline=1480 picture="0" align=right display
field SPS_RMD_BALANCE[9] 1730 1435 2110 1495 font=entry baseline=1480 picture="#,##0;(#,##0)" align=right display
field SPS_RMD[9] 2130 1435 2420 1495 font=entry baseline=1480 picture="#,##0;(#,##0)" align=right display
field RMD_YEAR[10] 150 1505 350 1565 font=entry baseline=1550 picture="0" align=right display
field CLN_AGE_IN_RMD_YEAR[10] 380 1505 530 1565 font=entry baseline=1550 picture="0" align=right display
field CLN_RMD_BALANCE[10] 560 1505 940 1565 font=entry baseline=1550 picture="#,##0;(#,##0)" align=right display
field RMD_DIVISOR[10] 960 1505 1180 1565 font=entry baseline=1550 picture="0.0" align=right display
field CLN_RMD[10] 1200 1505 1540 1565 font=entry baseline=1550 picture="#,##0;(#,##0)" align=right display
field SPS_AGE_IN_RMD_YEAR[10] 1560 1505 1710 1565 font=entry baseline=1550 picture="0" align=right display
field SPS_RMD_BALANCE[10] 1730 1505 2110 1565 font=entry baseline=1550 picture="#,##0;(#,##0)" align=right display
field SPS_RMD[10] 2130 1505 2420 1565 font=entry baseline=1550 picture="#,##0;(#,##0)" align=right display
field RMD_YEAR[11] 150 1575 350 1635 font=entry baseline=1620 picture="0" align=right display
field CLN_AGE_IN_RMD_YEAR[11] 380 1575 530 1635 font=entry baseline=1620 picture="0" align=right display
field CLN_RMD_BALANCE[11] 560 1575 940 1635 font=entry baseline=1620 picture="#,##0;(#,##0)" align=right display
field RMD_DIVISOR[11] 960 1575 1180 1635 font=entry baseline=1620 picture="0.0" align=right display
field CLN_RMD[11] 1200 1575 1540 1635 font=entry baseline=1620 picture="#,##0;(#,##0)" align=right display
field SPS_AGE_IN_RMD_YEAR[11] 1560 1575 1710 1635 font=entry baseline=1620 picture="0" align=right display
field SPS_RMD_BALANCE[11] 1730 1575 2110 1635 font=entry baseline=1620 picture="#,##0;(#,##0)" align=right display
field SPS_RMD[11] 2130 1575 2420 1635 font=entry baseline=1620 picture="#,##0;(#,##0)" align=right display
field RMD_YEAR[12] 150 1645 350 1705 font=entry baseline=1690 picture="0" align=right display
field CLN_AGE_IN_RMD_YEAR[12] 380 1645 530 1705 font=entry baseline=1690 picture="0" align=right display
field CLN_RMD_BALANCE[12] 560 1645 940 1705 font=entry baseline=1690 picture="#,##0;(#,##0)" align=right display
field RMD_DIVISOR[12] 960 1645 1180 1705 font=entry baseline=1690 picture="0.0" align=right display
field CLN_RMD[12] 1200 1645 1540 1705 font=entry baseline=1690 picture="#,##0;(#,##0)" align=right display
field SPS_AGE_IN_RMD_YEAR[12] 1560 1645 1710 1705 font=entry baseline=1690 picture="0" align=right display
field SPS_RMD_BALANCE[12] 1730 1645 2110 1705 font=entry baseline=1690 picture="#,##0;(#,##0)" align=right display
field SPS_RMD[12] 2130 1645 2420 1705 font=entry baseline=1690 picture="#,##0;(#,##0)" align=right display
field RMD_YEAR[13] 150 1715 350 1775 font=entry baseline=1760 picture="0" align=right display
field CLN_AGE_IN_RMD_YEAR[13] 380 1715 530 1775 font=entry baseline=1760 picture="0" align=right display
field CLN_RMD_BALANCE[13] 560 1715 940 1775 font=entry baseline=1760 picture="#,##0;(#,##0)" align=right display
field RMD_DIVISOR[13] 960 1715 1180 1775 font=entry baseline=1760 picture="0.0" align=right display
field CLN_RMD[13] 1200 1715 1540 1775 font=entry baseline=1760 picture="#,##0;(#,##0)" align=right display
field SPS_AGE_IN_RMD_YEAR[13] 1560 1715 1710 1775 font=entry baseline=1760 picture="0" align=right display
field SPS_RMD_BALANCE[13] 1730 1715 2110 1775 font=entry baseline=1760 picture="#,##0;(#,##0)" align=right display
field SPS_RMD[13] 2130 1715 2420 1775 font=entry baseline=1760 picture="#,##0;(#,##0)" align=right display
field RMD_YEAR[14] 150 1785 350 1845 font=entry baseline=1830 picture="0" align=right display
field CLN_AGE_IN_RMD_YEAR[14] 380 1785 530 1845 font=entry baseline=1830 picture="0" align=right display
field CLN_RMD_BALANCE[14] 560 1785 940 1845 font=entry baseline=1830 picture="#,##0;(#,##0)" align=right display
field RMD_DIVISOR[14] 960 1785 1180 1845 font=entry baseline=1830 picture="0.0" align=right display
field CLN_RMD[14] 1200 1785 1540 1845 font=entry baseline=1830 picture="#,##0;(#,##0)" align=right display
field SPS_AGE_IN_RMD_YEAR[14] 1560 1785 1710 1845 font=entry baseline=1830 picture="0" align=right display
field SPS_RMD_BALANCE[14] 1730 1785 2110 1845 font=entry baseline=1830 picture="#,##0;(#,##0)" align=right display
field SPS_RMD[14] 2130 1785 2420 1845 font=entry baseline=1830 picture="#,##0;(#,##0)" align=right display
field RMD_YEAR[15] 150 1855 350 1915 font=entry baseline=1900 picture="0" align=right display
field CLN_AGE_IN_RMD_YEAR[15] 380 1855 530 1915 font=entry baseline=1900 picture="0" align=right display
field CLN_RMD_BALANCE[15] 560 1855 940 1915 font=entry baseline=1900 picture="#,##0;(#,##0)" align=right display
field RMD_DIVISOR[15] 960 1855 1180 1915 font=entry baseline=1900 picture="0.0" align=right display
field CLN_RMD[15] 1200 1855 1540 1915 font=entry baseline=1900 picture="#,##0;(#,##0)" align=right display
field SPS_AGE_IN_RMD_YEAR[15] 1560 1855 1710 1915 font=entry baseline=1900 picture="0" align=right display
field SPS_RMD_BALANCE[15] 1730 1855 2110 1915 font=entry baseline=1900 picture="#,##0;(#,##0)" align=right display
field SPS_RMD[15] 2130 1855 2420 1915 font=entry baseline=1900 picture="#,##0;(#,##0)" align=right display
field RMD_YEAR[16] 150 1925 350 1985 font=entry baseline=1970 picture="0" align=right display
field CLN_AGE_IN_RMD_YEAR[16] 380 1925 530 1985 font=entry baseline=1970 picture="0" align=right display
field CLN_RMD_BALANCE[16] 560 1925 940 1985 font=entry baseline=1970 picture="#,##0;(#,##0)" align=right display
field RMD_DIVISOR[16] 960 1925 1180 1985 font=entry baseline=1970 picture="0.0" align=right display
field CLN_RMD[16] 1200 1925 1540 1985 font=entry baseline=1970 picture="#,##0;(#,##0)" align=right display
field SPS_AGE_IN_RMD_YEAR[16] 1560 1925 1710 1985 font=entry baseline=1970 picture="0" align=right display
field SPS_RMD_BALANCE[16] 1730 1925 2110 1985 font=entry baseline=1970 picture="#,##0;(#,##0)" align=right display
field SPS_RMD[16] 2130 1925 2420 1985 font=entry baseline=1970 picture="#,##0;(#,##0)" align=right display
field RMD_YEAR[17] 150 1995 350 2055 font=entry baseline=2040 picture="0" align=right display
field CLN_AGE_IN_RMD_YEAR[17] 380 1995 530 2055 font=entry baseline=2040 picture="0" align=right display
field CLN_RMD_BALANCE[17] 560 1995 940 2055 font=entry baseline=2040 picture="#,##0;(#,##0)" align=right display
field RMD_DIVISOR[17] 960 1995 1180 2055 font=entry baseline=2040 picture="0.0" align=right display
field CLN_RMD[17] 1200 1995 1540 2055 font=entry baseline=2040 picture="#,##0;(#,##0)" align=right display
field SPS_AGE_IN_RMD_YEAR[17] 1560 1995 1710 2055 font=entry baseline=2040 picture="0" align=right display
field SPS_RMD_BALANCE[17] 1730 1995 2110 2055 font=entry baseline=2040 picture="#,##0;(#,##0)" align=right display
field SPS_RMD[17] 2130 1995 2420 2055 font=entry baseline=2040 picture="#,##0;(#,##0)" align=right display
field RMD_YEAR[18] 150 2065 350 2125 font=entry baseline=2110 picture="0" align=right display
field CLN_AGE_IN_RMD_YEAR[18] 380 2065 530 2125 font=entry baseline=2110 picture="0" align=right display
field CLN_RMD_BALANCE[18] 560 2065 940 2125 font=entry baseline=2110 picture="#,##0;(#,##0)" align=right display
field RMD_DIVISOR[18] 960 2065 1180 2125 font=entry baseline=2110 picture="0.0" align=right display
field CLN_RMD[18] 1200 2065 1540 2125 font=entry baseline=2110 picture="#,##0;(#,##0)" align=right display
field SPS_AGE_IN_RMD_YEAR[18] 1560 2065 1710 2125 font=entry baseline=2110 picture="0" align=right display
field SPS_RMD_BALANCE[18] 1730 2065 2110 2125 font=entry baseline=2110 picture="#,##0;(#,##0)" align=right display
field SPS_RMD[18] 2130 2065 2420 2125 font=entry baseline=2110 picture="#,##0;(#,##0)" align=right display
field RMD_YEAR[19] 150 2135 350 2195 font=entry baseline=2180 picture="0" align=right display
field CLN_AGE_IN_RMD_YEAR[19] 380 2135 530 2195 font=entry baseline=2180 picture="0" align=right display
field CLN_RMD_BALANCE[19] 560 2135 940 2195 font=entry baseline=2180 picture="#,##0;(#,##0)" align=right display
field RMD_DIVISOR[19] 960 2135 1180 2195 font=entry baseline=2180 picture="0.0" align=right display
field CLN_RMD[19] 1200 2135 1540 2195 font=entry baseline=2180 picture="#,##0;(#,##0)" align=right display
field SPS_AGE_IN_RMD_YEAR[19] 1560 2135 1710 2195 font=entry baseline=2180 picture="0" align=right display
field SPS_RMD_BALANCE[19] 1730 2135 2110 2195 font=entry baseline=2180 picture="#,##0;(#,##0)" align=right display
field SPS_RMD[19] 2130 2135 2420 2195 font=entry baseline=2180 picture="#,##0;(#,##0)" align=right display

form F_SOCSEC
font title "Arial" 50 bold
font label "Arial" 36
font entry "Arial" 36
font small "Arial" 30 italic
font head "Arial" 34 bold

page
text 150 200 title "Social Security"
line 150 230 2400 230 pen=4
text 150 290 small "Primary insurance amounts from the earnings, benefits by claiming age (monthly, today's dollars)"
text 1500 380 head "Client"
text 2000 380 head "Spouse"
text 150 460 label "Average indexed monthly earnings"
field CLN_AIME 1500 415 1880 475 font=entry baseline=460 picture="#,##0;(#,##0)" align=right display
field SPS_AIME 2000 415 2380 475 font=entry baseline=460 picture="#,##0;(#,##0)" align=right display
text 150 550 label "Primary insurance amount"
field CLN_PIA 1500 505 1880 565 font=entry baseline=550 picture="#,##0.00" align=right display
field SPS_PIA 2000 505 2380 565 font=entry baseline=550 picture="#,##0.00" align=right display
text 150 640 label "Full retirement age (years and months)"
field CLN_FRA_YEARS 1500 595 1680 655 font=entry baseline=640 picture="0" align=right display
field CLN_FRA_MONTHS 1700 595 1880 655 font=entry baseline=640 picture="0\" mo\"" align=right display
field SPS_FRA_YEARS 2000 595 2180 655 font=entry baseline=640 picture="0" align=right display
field SPS_FRA_MONTHS 2200 595 2380 655 font=entry baseline=640 picture="0\" mo\"" align=right display
text 150 730 label "Own benefit at the claiming age"
field CLN_OWN_BENEFIT 1500 685 1880 745 font=entry baseline=730 picture="#,##0;(#,##0)" align=right display
field SPS_OWN_BENEFIT 2000 685 2380 745 font=entry baseline=730 picture="#,##0;(#,##0)" align=right display
text 150 820 label "Spousal benefit on top"
field CLN_SPOUSAL_BENEFIT 1500 775 1880 835 font=entry baseline=820 picture="#,##0;(#,##0)" align=right display
field SPS_SPOUSAL_BENEFIT 2000 775 2380 835 font=entry baseline=820 picture="#,##0;(#,##0)" align=right display
text 150 910 label "Monthly benefit"
field CLN_SS_BENEFIT 1500 865 1880 925 font=entry baseline=910 picture="#,##0;(#,##0)" align=right display
field SPS_SS_BENEFIT 2000 865 2380 925 font=entry baseline=910 picture="#,##0;(#,##0)" align=right display
text 150 1000 label "As survivor (at full retirement age)"
field CLN_SURVIVOR_SS_BENEFIT 1500 955 1880 1015 font=entry baseline=1000 picture="#,##0;(#,##0)" align=right display
field SURVIVOR_SS_BENEFIT 2000 955 2380 1015 font=entry baseline=1000 picture="#,##0;(#,##0)" align=right display
text 150 1130 head "Own benefit claimed at age"
text 1500 1130 head "Client"
text 2000 1130 head "Spouse"
text 150 1220 label "62"
field SS_BENEFIT_AT_AGE[0] 1500 1175 1880 1235 font=entry baseline=1220 picture="#,##0;(#,##0)" align=right display
field SPS_SS_BENEFIT_AT_AGE[0] 2000 1175 2380 1235 font=entry baseline=1220 picture="#,##0;(#,##0)" align=right display
text 150 1300 label "63"
field SS_BENEFIT_AT_AGE[1] 1500 1255 1880 1315 font=entry baseline=1300 picture="#,##0;(#,##0)" align=right display
field SPS_SS_BENEFIT_AT_AGE[1] 2000 1255 2380 1315 font=entry baseline=1300 picture="#,##0;(#,##0)" align=right display
text 150 1380 label "64"
field SS_BENEFIT_AT_AGE[2] 1500 1335 1880 1395 font=entry baseline=1380 picture="#,##0;(#,##0)" align=right display
field SPS_SS_BENEFIT_AT_AGE[2] 2000 1335 2380 1395 font=entry baseline=1380 picture="#,##0;(#,##0)" align=right display
text 150 1460 label "65"
field SS_BENEFIT_AT_AGE[3] 1500 1415 1880 1475 font=entry baseline=1460 picture="#,##0;(#,##0)" align=right display
field SPS_SS_BENEFIT_AT_AGE[3] 2000 1415 2380 1475 font=entry baseline=1460 picture="#,##0;(#,##0)" align=right display
text 150 1540 label "66"
field SS_BENEFIT_AT_AGE[4] 1500 1495 1880 1555 font=entry baseline=1540 picture="#,##0;(#,##0)" align=right display
field SPS_SS_BENEFIT_AT_AGE[4] 2000 1495 2380 1555 font=entry baseline=1540 picture="#,##0;(#,##0)" align=right display
text 150 1620 label "67"
field SS_BENEFIT_AT_AGE[5] 1500 1575 1880 1635 font=entry baseline=1620 picture="#,##0;(#,##0)" align=right display
field SPS_SS_BENEFIT_AT_AGE[5] 2000 1575 2380 1635 font=entry baseline=1620 picture="#,##0;(#,##0)" align=right display
text 150 1700 label "68"
field SS_BENEFIT_AT_AGE[6] 1500 1655 1880 1715 font=entry baseline=1700 picture="#,##0;(#,##0)" align=right display
field SPS_SS_BENEFIT_AT_AGE[6] 2000 1655 2380 1715 font=entry baseline=1700 picture="#,##0;(#,##0)" align=right display
text 150 1780 label "69"
field SS_BENEFIT_AT_AGE[7] 1500 1735 1880 1795 font=entry baseline=1780 picture="#,##0;(#,##0)" align=right display
field SPS_SS_BENEFIT_AT_AGE[7] 2000 1735 2380 1795 font=entry baseline=1780 picture="#,##0;(#,##0)" align=right display
text 150 1860 label "70"
field SS_BENEFIT_AT_AGE[8] 1500 1815 1880 1875 font=entry baseline=1860 picture="#,##0;(#,##0)" align=right display
field SPS_SS_BENEFIT_AT_AGE[8] 2000 1815 2380 1875 font=entry baseline=1860 picture="#,##0;(#,##0)" align=right display
text 150 1980 label "Both benefits, a year"
field SS_INCOME_TODAY 1500 1935 1880 1995 font=entry baseline=1980 picture="#,##0;(#,##0)" align=right display
text 150 2070 label "Family maximum"
field CLN_FAMILY_MAXIMUM 1500 2025 1880 2085 font=entry baseline=2070 picture="#,##0.00" align=right display
field SPS_FAMILY_MAXIMUM 2000 2025 2380 2085 font=entry baseline=2070 picture="#,##0.00" align=right display
text 150 2160 label "First year's benefits after the earnings test"
field CLN_SS_FIRST_YEAR 1500 2115 1880 2175 font=entry baseline=2160 picture="#,##0;(#,##0)" align=right display
field SPS_SS_FIRST_YEAR 2000 2115 2380 2175 font=entry baseline=2160 picture="#,##0;(#,##0)" align=right display

form F_CAPNEED
font title "Arial" 50 bold
font label "Arial" 36
font entry "Arial" 36
font small "Arial" 30 italic
font head "Arial" 34 bold

page
text 150 200 title "Retirement Capital Needs"
line 150 230 2400 230 pen=4
text 150 290 small "What retirement costs, what the savings grow to, and the gap"
text 150 420 label "Years until retirement"
field YRS_TIL_RETIRE 1500 375 1900 435 font=entry baseline=420 picture="0" align=right display
text 150 510 label "Years in retirement"
field NR_OF_RETIRE_YRS 1500 465 1900 525 font=entry baseline=510 picture="0" align=right display
text 150 600 label "First retirement year"
field RETIREMENT_YEAR 1500 555 1900 615 font=entry baseline=600 picture="0" align=right display
text 150 690 label "Income wanted in the first retirement year"
field RETIREMENT_INCOME_NEED 1500 645 1900 705 font=entry baseline=690 picture="#,##0;(#,##0)" align=right display
text 150 780 label "Social security, pension and other income today"
field SS_INCOME_TODAY 1500 735 1900 795 font=entry baseline=780 picture="#,##0;(#,##0)" align=right display
text 150 870 label "Gap to draw from savings (today)"
field RETIREMENT_GAP_TODAY 1500 825 1900 885 font=entry baseline=870 picture="#,##0;(#,##0)" align=right display
text 150 960 label "Gap in the first retirement year"
field RETIREMENT_INCOME_GAP 1500 915 1900 975 font=entry baseline=960 picture="#,##0;(#,##0)" align=right display
text 150 1050 label "Capital needed at retirement"
field RETIREMENT_CAPITAL_NEEDED 1500 1005 1900 1065 font=entry baseline=1050 picture="#,##0;(#,##0)" align=right display
text 150 1140 label "Invested assets today"
field MC_TOTAL_INVEST_ASSETS 1500 1095 1900 1155 font=entry baseline=1140 picture="#,##0;(#,##0)" align=right display
text 150 1230 label "Yearly savings"
field YEARLY_RETIREMENT_SAVINGS 1500 1185 1900 1245 font=entry baseline=1230 picture="#,##0;(#,##0)" align=right display
text 150 1320 label "Capital projected at retirement"
field RETIREMENT_CAPITAL_PROJECTED 1500 1275 1900 1335 font=entry baseline=1320 picture="#,##0;(#,##0)" align=right display
text 150 1410 label "Share of the need funded"
field RETIREMENT_FUNDED_SHARE 1500 1365 1900 1425 font=entry baseline=1410 picture="0%" align=right display
text 150 1500 label "Shortfall"
field RETIREMENT_SHORTFALL 1500 1455 1900 1515 font=entry baseline=1500 picture="#,##0;(#,##0)" align=right display
text 150 1590 label "Additional saving needed, a year"
field RETIREMENT_ADDITIONAL_SAVINGS 1500 1545 1900 1605 font=entry baseline=1590 picture="#,##0;(#,##0)" align=right display
text 150 1680 label "Years the projected capital lasts"
field RETIREMENT_YEARS_FUNDED 1500 1635 1900 1695 font=entry baseline=1680 picture="0.0" align=right display
field SAVINGS_RUN_OUT_YEAR 1930 1635 2500 1695 font=small baseline=1680 picture="\"savings run out in \"0" display
text 150 1770 label "Client's salary growth over four years, a year"
field CLN_SALARY_TREND 1500 1725 1900 1785 font=entry baseline=1770 picture="0.0%" align=right display
text 150 1860 label "Salary trend: the yearly rise of the fitted line"
field CLN_SALARY_TREND_SLOPE 1500 1815 1900 1875 font=entry baseline=1860 picture="#,##0;(#,##0)" align=right display
text 150 1950 label "Salary trend: next year's point on the line"
field CLN_SALARY_TREND_NEXT 1500 1905 1900 1965 font=entry baseline=1950 picture="#,##0;(#,##0)" align=right display
text 150 2070 label "Plan prepared"
field PLAN_DATE_TEXT 1500 2025 2400 2085 font=entry baseline=2070 display

form F_ESTATE
font title "Arial" 50 bold
font label "Arial" 36
font entry "Arial" 36
font small "Arial" 30 italic
font head "Arial" 34 bold

page
text 150 200 title "Estate Tax: First Death"
line 150 230 2400 230 pen=4
text 150 290 small "The client dies first; the estate tax of that year"
text 150 1700 label "Portability of the unused exclusion"
field PORTABILITY_TEXT 1500 1655 2000 1715 font=entry baseline=1700 display
text 150 420 label "Year of death"
field CLN_YR_OF_DEATH 1500 375 1900 435 font=entry baseline=420 picture="0" align=right display
text 150 510 label "Basic exclusion of that year"
field ESTATE_EXCLUSION[0] 1500 465 1900 525 font=entry baseline=510 picture="#,##0;(#,##0)" align=right display
text 150 600 label "Gross estate"
field C1_GROSS_ESTATE 1500 555 1900 615 font=entry baseline=600 picture="#,##0;(#,##0)" align=right display
text 150 690 label "Debts"
field C1_DEBTS 1500 645 1900 705 font=entry baseline=690 picture="#,##0;(#,##0)" align=right display
text 150 780 label "Funeral and administration"
field C1_EXPENSES 1500 735 1900 795 font=entry baseline=780 picture="#,##0;(#,##0)" align=right display
text 150 870 label "Adjusted gross estate"
field C1_ADJUSTED_GROSS_ESTATE 1500 825 1900 885 font=entry baseline=870 picture="#,##0;(#,##0)" align=right display
text 150 960 label "Charitable deduction"
field C1_CHARITABLE_DEDUCTION 1500 915 1900 975 font=entry baseline=960 picture="#,##0;(#,##0)" align=right display
text 150 1050 label "Marital deduction"
field C1_MARITAL_DEDUCTION 1500 1005 1900 1065 font=entry baseline=1050 picture="#,##0;(#,##0)" align=right display
text 150 1140 label "Taxable estate"
field C1_TAXABLE_ESTATE 1500 1095 1900 1155 font=entry baseline=1140 picture="#,##0;(#,##0)" align=right display
text 150 1230 label "Tentative tax with the lifetime gifts"
field C1_TENTATIVE_TAX 1500 1185 1900 1245 font=entry baseline=1230 picture="#,##0;(#,##0)" align=right display
text 150 1320 label "Applicable credit"
field C1_APPLICABLE_CREDIT 1500 1275 1900 1335 font=entry baseline=1320 picture="#,##0;(#,##0)" align=right display
text 150 1410 label "Federal estate tax"
field C1_FEDERAL_ESTATE_TAX 1500 1365 1900 1425 font=entry baseline=1410 picture="#,##0;(#,##0)" align=right display
text 150 1500 label "State death tax of the home state"
field C1_STATE_DEATH_TAX 1500 1455 1900 1515 font=entry baseline=1500 picture="#,##0;(#,##0)" align=right display
field STATE_DEATH_TAX_NOTE 1930 1455 2500 1515 font=small baseline=1500 display
text 150 1590 label "Unused exclusion passed on"
field C1_DSUE_AMOUNT 1500 1545 1900 1605 font=entry baseline=1590 picture="#,##0;(#,##0)" align=right display

page
text 150 200 title "Estate Tax: Second Death"
line 150 230 2400 230 pen=4
text 150 290 small "The spouse dies second, with what the first estate left her"
text 150 420 label "Year of death"
field SPS_YR_OF_DEATH 1500 375 1900 435 font=entry baseline=420 picture="0" align=right display
text 150 510 label "Basic exclusion of that year"
field S2_EXCLUSION 1500 465 1900 525 font=entry baseline=510 picture="#,##0;(#,##0)" align=right display
text 150 600 label "Gross estate"
field S2_GROSS_ESTATE 1500 555 1900 615 font=entry baseline=600 picture="#,##0;(#,##0)" align=right display
text 150 690 label "Debts"
field S2_DEBTS 1500 645 1900 705 font=entry baseline=690 picture="#,##0;(#,##0)" align=right display
text 150 780 label "Funeral and administration"
field S2_EXPENSES 1500 735 1900 795 font=entry baseline=780 picture="#,##0;(#,##0)" align=right display
text 150 870 label "Adjusted gross estate"
field S2_ADJUSTED_GROSS_ESTATE 1500 825 1900 885 font=entry baseline=870 picture="#,##0;(#,##0)" align=right display
text 150 960 label "Charitable deduction"
field S2_CHARITABLE_DEDUCTION 1500 915 1900 975 font=entry baseline=960 picture="#,##0;(#,##0)" align=right display
text 150 1050 label "Taxable estate"
field S2_TAXABLE_ESTATE 1500 1005 1900 1065 font=entry baseline=1050 picture="#,##0;(#,##0)" align=right display
text 150 1140 label "Tentative tax with the lifetime gifts"
field S2_TENTATIVE_TAX 1500 1095 1900 1155 font=entry baseline=1140 picture="#,##0;(#,##0)" align=right display
text 150 1230 label "Applicable credit"
field S2_APPLICABLE_CREDIT 1500 1185 1900 1245 font=entry baseline=1230 picture="#,##0;(#,##0)" align=right display
text 150 1320 label "Federal estate tax"
field S2_FEDERAL_ESTATE_TAX 1500 1275 1900 1335 font=entry baseline=1320 picture="#,##0;(#,##0)" align=right display
text 150 1410 label "State death tax of the home state"
field S2_STATE_DEATH_TAX 1500 1365 1900 1425 font=entry baseline=1410 picture="#,##0;(#,##0)" align=right display
field STATE_DEATH_TAX_NOTE 1930 1365 2500 1425 font=small baseline=1410 display
text 150 1800 label "Death taxes of both estates"
field TOTAL_ESTATE_TAXES 1500 1755 1900 1815 font=entry baseline=1800 picture="#,##0;(#,##0)" align=right display
text 150 1890 label "Left to the heirs"
field NET_ESTATE_TO_HEIRS 1500 1845 1900 1905 font=entry baseline=1890 picture="#,##0;(#,##0)" align=right display
text 150 1980 label "Gift tax on the client's lifetime gifts"
field CLN_GIFT_TAX 1500 1935 1900 1995 font=entry baseline=1980 picture="#,##0;(#,##0)" align=right display
text 150 2070 label "Client's exclusion still unused"
field CLN_EXCLUSION_LEFT 1500 2025 1900 2085 font=entry baseline=2070 picture="#,##0;(#,##0)" align=right display

form F_LIFEEXP
font title "Arial" 50 bold
font label "Arial" 36
font entry "Arial" 36
font small "Arial" 30 italic
font head "Arial" 34 bold

page
text 150 200 title "Life Expectancy and Annuities"
line 150 230 2400 230 pen=4
text 150 290 small "Expected lifetimes, distribution periods and the joint pension"
text 1500 380 head "Client"
text 2000 380 head "Spouse"
text 150 460 label "Age"
field CLIENT_AGE 1500 415 1880 475 font=entry baseline=460 picture="0" align=right display
field SPOUSE_AGE 2000 415 2380 475 font=entry baseline=460 picture="0" align=right display
text 150 550 label "Life expectancy, years"
field CLIENT_LIFE_EXPECTANCY 1500 505 1880 565 font=entry baseline=550 picture="0" align=right display
field SPOUSE_LIFE_EXPECTANCY 2000 505 2380 565 font=entry baseline=550 picture="0" align=right display
text 150 640 label "Expected age at death"
field CLIENT_EXPECTED_AGE 1500 595 1880 655 font=entry baseline=640 picture="0" align=right display
field SPOUSE_EXPECTED_AGE 2000 595 2380 655 font=entry baseline=640 picture="0" align=right display
text 150 730 label "Single life divisor"
field CLIENT_SINGLE_LIFE_DIVISOR 1500 685 1880 745 font=entry baseline=730 picture="0.0" align=right display
field SPOUSE_SINGLE_LIFE_DIVISOR 2000 685 2380 745 font=entry baseline=730 picture="0.0" align=right display
text 150 860 label "Joint and last survivor divisor"
field JOINT_LIFE_DIVISOR 1500 815 1900 875 font=entry baseline=860 picture="0.0" align=right display
text 150 950 label "Spouse's pension, single life"
field SPS_DBP_SL 1500 905 1900 965 font=entry baseline=950 picture="#,##0;(#,##0)" align=right display
text 150 1040 label "... as a joint and survivor pension"
field ANNUITY_FACTOR_VALUE 1500 995 1900 1055 font=entry baseline=1040 picture="#,##0;(#,##0)" align=right display

form F_ALLOC
font title "Arial" 50 bold
font label "Arial" 36
font entry "Arial" 36
font small "Arial" 30 italic
font head "Arial" 34 bold

page
text 150 200 title "Model Portfolio"
line 150 230 2400 230 pen=4
text 150 290 small "The questionnaire's model against the current mix of the investment itemization"
text 150 2450 label "Risk profile"
field RISK_PROFILE_TEXT 1100 2405 2000 2465 font=entry baseline=2450 display
text 1100 400 head "Model"
text 1500 400 head "Current"
text 1900 400 head "Change"
text 150 480 label "Cash"
field MODEL_MIX[0] 1100 435 1450 495 font=entry baseline=480 picture="0.0%" align=right display
field CURRENT_MIX[0] 1500 435 1850 495 font=entry baseline=480 picture="0.0%" align=right display
field MIX_DIFFERENCE[0] 1900 435 2250 495 font=entry baseline=480 picture="0.0%;-0.0%" align=right display
text 150 570 label "Bonds"
field MODEL_MIX[1] 1100 525 1450 585 font=entry baseline=570 picture="0.0%" align=right display
field CURRENT_MIX[1] 1500 525 1850 585 font=entry baseline=570 picture="0.0%" align=right display
field MIX_DIFFERENCE[1] 1900 525 2250 585 font=entry baseline=570 picture="0.0%;-0.0%" align=right display
text 150 660 label "US stocks"
field MODEL_MIX[2] 1100 615 1450 675 font=entry baseline=660 picture="0.0%" align=right display
field CURRENT_MIX[2] 1500 615 1850 675 font=entry baseline=660 picture="0.0%" align=right display
field MIX_DIFFERENCE[2] 1900 615 2250 675 font=entry baseline=660 picture="0.0%;-0.0%" align=right display
text 150 750 label "Foreign stocks"
field MODEL_MIX[3] 1100 705 1450 765 font=entry baseline=750 picture="0.0%" align=right display
field CURRENT_MIX[3] 1500 705 1850 765 font=entry baseline=750 picture="0.0%" align=right display
field MIX_DIFFERENCE[3] 1900 705 2250 765 font=entry baseline=750 picture="0.0%;-0.0%" align=right display
text 150 840 label "Real estate"
field MODEL_MIX[4] 1100 795 1450 855 font=entry baseline=840 picture="0.0%" align=right display
field CURRENT_MIX[4] 1500 795 1850 855 font=entry baseline=840 picture="0.0%" align=right display
field MIX_DIFFERENCE[4] 1900 795 2250 855 font=entry baseline=840 picture="0.0%;-0.0%" align=right display
text 150 970 label "Expected return of the model"
field MODEL_PORTFOLIO_RETURN 1500 925 1900 985 font=entry baseline=970 picture="0.00%" align=right display
text 150 1060 label "Expected return of the current mix"
field MC_OVERALL_ROR 1500 1015 1900 1075 font=entry baseline=1060 picture="0.00%" align=right display
text 150 1150 label "Risk score class"
field RISK_SCORE_CLASS 1500 1105 1900 1165 font=entry baseline=1150 picture="0" align=right display
text 150 1280 head "The model by asset class"
text 150 1370 label "Cash"
field MODEL_PORTFOLIO_SHARE[0] 1100 1325 1450 1385 font=entry baseline=1370 picture="0%" align=right display
text 150 1445 label "Large value"
field MODEL_PORTFOLIO_SHARE[1] 1100 1400 1450 1460 font=entry baseline=1445 picture="0%" align=right display
text 150 1520 label "Large growth"
field MODEL_PORTFOLIO_SHARE[2] 1100 1475 1450 1535 font=entry baseline=1520 picture="0%" align=right display
text 150 1595 label "Mid cap"
field MODEL_PORTFOLIO_SHARE[3] 1100 1550 1450 1610 font=entry baseline=1595 picture="0%" align=right display
text 150 1670 label "Small cap"
field MODEL_PORTFOLIO_SHARE[4] 1100 1625 1450 1685 font=entry baseline=1670 picture="0%" align=right display
text 150 1745 label "Developed foreign"
field MODEL_PORTFOLIO_SHARE[5] 1100 1700 1450 1760 font=entry baseline=1745 picture="0%" align=right display
text 150 1820 label "Emerging foreign"
field MODEL_PORTFOLIO_SHARE[6] 1100 1775 1450 1835 font=entry baseline=1820 picture="0%" align=right display
text 150 1895 label "Real estate"
field MODEL_PORTFOLIO_SHARE[7] 1100 1850 1450 1910 font=entry baseline=1895 picture="0%" align=right display
text 150 1970 label "Short bonds"
field MODEL_PORTFOLIO_SHARE[8] 1100 1925 1450 1985 font=entry baseline=1970 picture="0%" align=right display
text 150 2045 label "Intermediate bonds"
field MODEL_PORTFOLIO_SHARE[9] 1100 2000 1450 2060 font=entry baseline=2045 picture="0%" align=right display
text 150 2120 label "Long bonds"
field MODEL_PORTFOLIO_SHARE[10] 1100 2075 1450 2135 font=entry baseline=2120 picture="0%" align=right display

form F_INSNEED
font title "Arial" 50 bold
font label "Arial" 36
font entry "Arial" 36
font small "Arial" 30 italic
font head "Arial" 34 bold

page
text 150 200 title "Life Insurance Needs"
line 150 230 2400 230 pen=4
text 150 290 small "What the survivors would need at each death, against the policies of the insurance itemization"
text 1500 380 head "At the client's death"
text 2000 380 head "At the spouse's"
text 150 460 label "Final expenses"
field C1_LIFINS_FUNERAL 1500 415 1880 475 font=entry baseline=460 picture="#,##0;(#,##0)" align=right display
field S1_LIFINS_FUNERAL 2000 415 2380 475 font=entry baseline=460 picture="#,##0;(#,##0)" align=right display
text 150 550 label "Income to replace until retirement"
field CLN_INCOME_REPLACEMENT 1500 505 1880 565 font=entry baseline=550 picture="#,##0;(#,##0)" align=right display
field SPS_INCOME_REPLACEMENT 2000 505 2380 565 font=entry baseline=550 picture="#,##0;(#,##0)" align=right display
text 150 640 label "Debts, then education to fund"
field TOTAL_LIABILITIES 1500 595 1880 655 font=entry baseline=640 picture="#,##0;(#,##0)" align=right display
field EDUCATION_FUND_NEED 2000 595 2380 655 font=entry baseline=640 picture="#,##0;(#,##0)" align=right display
text 150 730 label "Insurance needed"
field CLN_INSURANCE_NEED 1500 685 1880 745 font=entry baseline=730 picture="#,##0;(#,##0)" align=right display
field SPS_INSURANCE_NEED 2000 685 2380 745 font=entry baseline=730 picture="#,##0;(#,##0)" align=right display
text 150 820 label "Liquid assets"
field LIQUID_ASSETS 1500 775 1880 835 font=entry baseline=820 picture="#,##0;(#,##0)" align=right display
text 150 910 label "Life insurance in force"
field CLIENT_LIFE_INSURANCE 1500 865 1880 925 font=entry baseline=910 picture="#,##0;(#,##0)" align=right display
field SPOUSE_LIFE_INSURANCE 2000 865 2380 925 font=entry baseline=910 picture="#,##0;(#,##0)" align=right display
text 150 1000 label "... of which in the estate"
field CLIENT_LIFE_INSURANCE_IN_ESTATE 1500 955 1880 1015 font=entry baseline=1000 picture="#,##0;(#,##0)" align=right display
field SPOUSE_LIFE_INSURANCE_IN_ESTATE 2000 955 2380 1015 font=entry baseline=1000 picture="#,##0;(#,##0)" align=right display
text 150 1090 label "Additional insurance needed"
field CLN_INSURANCE_SHORTFALL 1500 1045 1880 1105 font=entry baseline=1090 picture="#,##0;(#,##0)" align=right display
field SPS_INSURANCE_SHORTFALL 2000 1045 2380 1105 font=entry baseline=1090 picture="#,##0;(#,##0)" align=right display

form F_MONTE
font title "Arial" 50 bold
font label "Arial" 36
font entry "Arial" 36
font small "Arial" 30 italic
font head "Arial" 34 bold

page
text 150 200 title "Monte Carlo Analysis"
line 150 230 2400 230 pen=4
text 150 290 small "The inputs as the plan gives them, and the results of Tools > Run Monte Carlo Analysis"
text 150 420 label "Taxable investments"
field MC_INVESTMENTS_AVAILABLE 1500 375 1900 435 font=entry baseline=420 picture="#,##0;(#,##0)" align=right display
text 150 510 label "IRAs and workplace plans"
field MC_TOTAL_QUALIFIED_PLANS 1500 465 1900 525 font=entry baseline=510 picture="#,##0;(#,##0)" align=right display
text 150 600 label "Roth accounts"
field TOTAL_ROTH_PLANS 1500 555 1900 615 font=entry baseline=600 picture="#,##0;(#,##0)" align=right display
text 150 690 label "All invested assets"
field MC_TOTAL_INVEST_ASSETS 1500 645 1900 705 font=entry baseline=690 picture="#,##0;(#,##0)" align=right display
text 150 780 label "Tax rate of withdrawals"
field MC_AVERAGE_TAX_BRACKET 1500 735 1900 795 font=entry baseline=780 picture="0%" align=right display
text 150 870 label "Expected return"
field MC_OVERALL_ROR 1500 825 1900 885 font=entry baseline=870 picture="0.00%" align=right display
text 150 960 label "Standard deviation"
field MC_STANDARD_DEVIATION 1500 915 1900 975 font=entry baseline=960 picture="0.00%" align=right display
text 150 1050 label "Years until retirement"
field YRS_TIL_RETIRE 1500 1005 1900 1065 font=entry baseline=1050 picture="0" align=right display
text 150 1140 label "Years of the plan"
field MC_PLAN_YEARS 1500 1095 1900 1155 font=entry baseline=1140 picture="0" align=right display
text 150 1230 label "Amount to the heirs"
field MC_AMOUNT_TO_HEIRS 1500 1185 1900 1245 font=entry baseline=1230 picture="#,##0;(#,##0)" align=right display
text 1500 1360 head "With bequests"
text 2000 1360 head "Without"
text 150 1450 label "Chance of success"
field MC_SUCCESS_RATE[0] 1500 1405 1880 1465 font=entry baseline=1450 picture="0%" align=right display
field MC_SUCCESS_RATE[1] 2000 1405 2380 1465 font=entry baseline=1450 picture="0%" align=right display
text 150 1540 label "Surplus at the target chance (today)"
field MC_DELTA_WEALTH[0] 1500 1495 1880 1555 font=entry baseline=1540 picture="#,##0;(#,##0)" align=right display
field MC_DELTA_WEALTH[1] 2000 1495 2380 1555 font=entry baseline=1540 picture="#,##0;(#,##0)" align=right display
text 150 1630 label "Same as yearly retirement income"
field MC_DELTA_INCOME_POST_RET[0] 1500 1585 1880 1645 font=entry baseline=1630 picture="#,##0;(#,##0)" align=right display
field MC_DELTA_INCOME_POST_RET[1] 2000 1585 2380 1645 font=entry baseline=1630 picture="#,##0;(#,##0)" align=right display
text 150 1720 label "Same as yearly saving before"
field MC_DELTA_INCOME_PRE_RET[0] 1500 1675 1880 1735 font=entry baseline=1720 picture="#,##0;(#,##0)" align=right display
field MC_DELTA_INCOME_PRE_RET[1] 2000 1675 2380 1735 font=entry baseline=1720 picture="#,##0;(#,##0)" align=right display

page
text 150 200 title "Monte Carlo Analysis: Yearly Flows"
line 150 230 2400 230 pen=4
text 150 290 small "Net income (negative: drawn), contributions and the assets at the expected return, each plan year"
text 150 400 head "Year"
text 500 400 head "Net income"
text 1100 400 head "Tax-deferred"
text 1700 400 head "Roth"
text 2180 400 head "Assets"
text 150 480 label "1"
field MONTE_CARLO_NET_INCOME[1] 450 435 900 495 font=entry baseline=480 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[0] 1050 435 1500 495 font=entry baseline=480 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[0] 1650 435 2100 495 font=entry baseline=480 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[1] 2130 435 2450 495 font=entry baseline=480 picture="#,##0;(#,##0)" align=right display
text 150 570 label "2"
field MONTE_CARLO_NET_INCOME[2] 450 525 900 585 font=entry baseline=570 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[1] 1050 525 1500 585 font=entry baseline=570 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[1] 1650 525 2100 585 font=entry baseline=570 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[2] 2130 525 2450 585 font=entry baseline=570 picture="#,##0;(#,##0)" align=right display
text 150 660 label "3"
field MONTE_CARLO_NET_INCOME[3] 450 615 900 675 font=entry baseline=660 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[2] 1050 615 1500 675 font=entry baseline=660 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[2] 1650 615 2100 675 font=entry baseline=660 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[3] 2130 615 2450 675 font=entry baseline=660 picture="#,##0;(#,##0)" align=right display
text 150 750 label "4"
field MONTE_CARLO_NET_INCOME[4] 450 705 900 765 font=entry baseline=750 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[3] 1050 705 1500 765 font=entry baseline=750 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[3] 1650 705 2100 765 font=entry baseline=750 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[4] 2130 705 2450 765 font=entry baseline=750 picture="#,##0;(#,##0)" align=right display
text 150 840 label "5"
field MONTE_CARLO_NET_INCOME[5] 450 795 900 855 font=entry baseline=840 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[4] 1050 795 1500 855 font=entry baseline=840 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[4] 1650 795 2100 855 font=entry baseline=840 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[5] 2130 795 2450 855 font=entry baseline=840 picture="#,##0;(#,##0)" align=right display
text 150 930 label "6"
field MONTE_CARLO_NET_INCOME[6] 450 885 900 945 font=entry baseline=930 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[5] 1050 885 1500 945 font=entry baseline=930 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[5] 1650 885 2100 945 font=entry baseline=930 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[6] 2130 885 2450 945 font=entry baseline=930 picture="#,##0;(#,##0)" align=right display
text 150 1020 label "7"
field MONTE_CARLO_NET_INCOME[7] 450 975 900 1035 font=entry baseline=1020 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[6] 1050 975 1500 1035 font=entry baseline=1020 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[6] 1650 975 2100 1035 font=entry baseline=1020 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[7] 2130 975 2450 1035 font=entry baseline=1020 picture="#,##0;(#,##0)" align=right display
text 150 1110 label "8"
field MONTE_CARLO_NET_INCOME[8] 450 1065 900 1125 font=entry baseline=1110 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[7] 1050 1065 1500 1125 font=entry baseline=1110 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[7] 1650 1065 2100 1125 font=entry baseline=1110 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[8] 2130 1065 2450 1125 font=entry baseline=1110 picture="#,##0;(#,##0)" align=right display
text 150 1200 label "9"
field MONTE_CARLO_NET_INCOME[9] 450 1155 900 1215 font=entry baseline=1200 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[8] 1050 1155 1500 1215 font=entry baseline=1200 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[8] 1650 1155 2100 1215 font=entry baseline=1200 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[9] 2130 1155 2450 1215 font=entry baseline=1200 picture="#,##0;(#,##0)" align=right display
text 150 1290 label "10"
field MONTE_CARLO_NET_INCOME[10] 450 1245 900 1305 font=entry baseline=1290 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[9] 1050 1245 1500 1305 font=entry baseline=1290 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[9] 1650 1245 2100 1305 font=entry baseline=1290 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[10] 2130 1245 2450 1305 font=entry baseline=1290 picture="#,##0;(#,##0)" align=right display
text 150 1380 label "11"
field MONTE_CARLO_NET_INCOME[11] 450 1335 900 1395 font=entry baseline=1380 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[10] 1050 1335 1500 1395 font=entry baseline=1380 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[10] 1650 1335 2100 1395 font=entry baseline=1380 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[11] 2130 1335 2450 1395 font=entry baseline=1380 picture="#,##0;(#,##0)" align=right display
text 150 1470 label "12"
field MONTE_CARLO_NET_INCOME[12] 450 1425 900 1485 font=entry baseline=1470 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[11] 1050 1425 1500 1485 font=entry baseline=1470 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[11] 1650 1425 2100 1485 font=entry baseline=1470 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[12] 2130 1425 2450 1485 font=entry baseline=1470 picture="#,##0;(#,##0)" align=right display
text 150 1560 label "13"
field MONTE_CARLO_NET_INCOME[13] 450 1515 900 1575 font=entry baseline=1560 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[12] 1050 1515 1500 1575 font=entry baseline=1560 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[12] 1650 1515 2100 1575 font=entry baseline=1560 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[13] 2130 1515 2450 1575 font=entry baseline=1560 picture="#,##0;(#,##0)" align=right display
text 150 1650 label "14"
field MONTE_CARLO_NET_INCOME[14] 450 1605 900 1665 font=entry baseline=1650 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[13] 1050 1605 1500 1665 font=entry baseline=1650 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[13] 1650 1605 2100 1665 font=entry baseline=1650 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[14] 2130 1605 2450 1665 font=entry baseline=1650 picture="#,##0;(#,##0)" align=right display
text 150 1740 label "15"
field MONTE_CARLO_NET_INCOME[15] 450 1695 900 1755 font=entry baseline=1740 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[14] 1050 1695 1500 1755 font=entry baseline=1740 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[14] 1650 1695 2100 1755 font=entry baseline=1740 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[15] 2130 1695 2450 1755 font=entry baseline=1740 picture="#,##0;(#,##0)" align=right display
text 150 1830 label "16"
field MONTE_CARLO_NET_INCOME[16] 450 1785 900 1845 font=entry baseline=1830 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[15] 1050 1785 1500 1845 font=entry baseline=1830 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[15] 1650 1785 2100 1845 font=entry baseline=1830 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[16] 2130 1785 2450 1845 font=entry baseline=1830 picture="#,##0;(#,##0)" align=right display
text 150 1920 label "17"
field MONTE_CARLO_NET_INCOME[17] 450 1875 900 1935 font=entry baseline=1920 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[16] 1050 1875 1500 1935 font=entry baseline=1920 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[16] 1650 1875 2100 1935 font=entry baseline=1920 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[17] 2130 1875 2450 1935 font=entry baseline=1920 picture="#,##0;(#,##0)" align=right display
text 150 2010 label "18"
field MONTE_CARLO_NET_INCOME[18] 450 1965 900 2025 font=entry baseline=2010 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[17] 1050 1965 1500 2025 font=entry baseline=2010 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[17] 1650 1965 2100 2025 font=entry baseline=2010 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[18] 2130 1965 2450 2025 font=entry baseline=2010 picture="#,##0;(#,##0)" align=right display
text 150 2100 label "19"
field MONTE_CARLO_NET_INCOME[19] 450 2055 900 2115 font=entry baseline=2100 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[18] 1050 2055 1500 2115 font=entry baseline=2100 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[18] 1650 2055 2100 2115 font=entry baseline=2100 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[19] 2130 2055 2450 2115 font=entry baseline=2100 picture="#,##0;(#,##0)" align=right display
text 150 2190 label "20"
field MONTE_CARLO_NET_INCOME[20] 450 2145 900 2205 font=entry baseline=2190 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[19] 1050 2145 1500 2205 font=entry baseline=2190 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[19] 1650 2145 2100 2205 font=entry baseline=2190 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[20] 2130 2145 2450 2205 font=entry baseline=2190 picture="#,##0;(#,##0)" align=right display
text 150 2280 label "21"
field MONTE_CARLO_NET_INCOME[21] 450 2235 900 2295 font=entry baseline=2280 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[20] 1050 2235 1500 2295 font=entry baseline=2280 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[20] 1650 2235 2100 2295 font=entry baseline=2280 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[21] 2130 2235 2450 2295 font=entry baseline=2280 picture="#,##0;(#,##0)" align=right display
text 150 2370 label "22"
field MONTE_CARLO_NET_INCOME[22] 450 2325 900 2385 font=entry baseline=2370 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[21] 1050 2325 1500 2385 font=entry baseline=2370 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[21] 1650 2325 2100 2385 font=entry baseline=2370 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[22] 2130 2325 2450 2385 font=entry baseline=2370 picture="#,##0;(#,##0)" align=right display
text 150 2460 label "23"
field MONTE_CARLO_NET_INCOME[23] 450 2415 900 2475 font=entry baseline=2460 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[22] 1050 2415 1500 2475 font=entry baseline=2460 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[22] 1650 2415 2100 2475 font=entry baseline=2460 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[23] 2130 2415 2450 2475 font=entry baseline=2460 picture="#,##0;(#,##0)" align=right display
text 150 2550 label "24"
field MONTE_CARLO_NET_INCOME[24] 450 2505 900 2565 font=entry baseline=2550 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[23] 1050 2505 1500 2565 font=entry baseline=2550 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[23] 1650 2505 2100 2565 font=entry baseline=2550 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[24] 2130 2505 2450 2565 font=entry baseline=2550 picture="#,##0;(#,##0)" align=right display
text 150 2640 label "25"
field MONTE_CARLO_NET_INCOME[25] 450 2595 900 2655 font=entry baseline=2640 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[24] 1050 2595 1500 2655 font=entry baseline=2640 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[24] 1650 2595 2100 2655 font=entry baseline=2640 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[25] 2130 2595 2450 2655 font=entry baseline=2640 picture="#,##0;(#,##0)" align=right display
text 150 2730 label "26"
field MONTE_CARLO_NET_INCOME[26] 450 2685 900 2745 font=entry baseline=2730 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[25] 1050 2685 1500 2745 font=entry baseline=2730 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[25] 1650 2685 2100 2745 font=entry baseline=2730 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[26] 2130 2685 2450 2745 font=entry baseline=2730 picture="#,##0;(#,##0)" align=right display
text 150 2820 label "27"
field MONTE_CARLO_NET_INCOME[27] 450 2775 900 2835 font=entry baseline=2820 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[26] 1050 2775 1500 2835 font=entry baseline=2820 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[26] 1650 2775 2100 2835 font=entry baseline=2820 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[27] 2130 2775 2450 2835 font=entry baseline=2820 picture="#,##0;(#,##0)" align=right display
text 150 2910 label "28"
field MONTE_CARLO_NET_INCOME[28] 450 2865 900 2925 font=entry baseline=2910 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[27] 1050 2865 1500 2925 font=entry baseline=2910 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[27] 1650 2865 2100 2925 font=entry baseline=2910 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[28] 2130 2865 2450 2925 font=entry baseline=2910 picture="#,##0;(#,##0)" align=right display
text 150 3000 label "29"
field MONTE_CARLO_NET_INCOME[29] 450 2955 900 3015 font=entry baseline=3000 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[28] 1050 2955 1500 3015 font=entry baseline=3000 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[28] 1650 2955 2100 3015 font=entry baseline=3000 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[29] 2130 2955 2450 3015 font=entry baseline=3000 picture="#,##0;(#,##0)" align=right display
text 150 3090 label "30"
field MONTE_CARLO_NET_INCOME[30] 450 3045 900 3105 font=entry baseline=3090 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[29] 1050 3045 1500 3105 font=entry baseline=3090 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[29] 1650 3045 2100 3105 font=entry baseline=3090 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[30] 2130 3045 2450 3105 font=entry baseline=3090 picture="#,##0;(#,##0)" align=right display

page
text 150 200 title "Monte Carlo Analysis: Years 31-50"
line 150 230 2400 230 pen=4
text 150 290 small "Net income (negative: drawn), contributions and the assets at the expected return, each plan year"
text 150 400 head "Year"
text 500 400 head "Net income"
text 1100 400 head "Tax-deferred"
text 1700 400 head "Roth"
text 2180 400 head "Assets"
text 150 480 label "31"
field MONTE_CARLO_NET_INCOME[31] 450 435 900 495 font=entry baseline=480 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[30] 1050 435 1500 495 font=entry baseline=480 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[30] 1650 435 2100 495 font=entry baseline=480 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[31] 2130 435 2450 495 font=entry baseline=480 picture="#,##0;(#,##0)" align=right display
text 150 570 label "32"
field MONTE_CARLO_NET_INCOME[32] 450 525 900 585 font=entry baseline=570 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[31] 1050 525 1500 585 font=entry baseline=570 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[31] 1650 525 2100 585 font=entry baseline=570 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[32] 2130 525 2450 585 font=entry baseline=570 picture="#,##0;(#,##0)" align=right display
text 150 660 label "33"
field MONTE_CARLO_NET_INCOME[33] 450 615 900 675 font=entry baseline=660 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[32] 1050 615 1500 675 font=entry baseline=660 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[32] 1650 615 2100 675 font=entry baseline=660 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[33] 2130 615 2450 675 font=entry baseline=660 picture="#,##0;(#,##0)" align=right display
text 150 750 label "34"
field MONTE_CARLO_NET_INCOME[34] 450 705 900 765 font=entry baseline=750 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[33] 1050 705 1500 765 font=entry baseline=750 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[33] 1650 705 2100 765 font=entry baseline=750 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[34] 2130 705 2450 765 font=entry baseline=750 picture="#,##0;(#,##0)" align=right display
text 150 840 label "35"
field MONTE_CARLO_NET_INCOME[35] 450 795 900 855 font=entry baseline=840 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[34] 1050 795 1500 855 font=entry baseline=840 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[34] 1650 795 2100 855 font=entry baseline=840 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[35] 2130 795 2450 855 font=entry baseline=840 picture="#,##0;(#,##0)" align=right display
text 150 930 label "36"
field MONTE_CARLO_NET_INCOME[36] 450 885 900 945 font=entry baseline=930 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[35] 1050 885 1500 945 font=entry baseline=930 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[35] 1650 885 2100 945 font=entry baseline=930 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[36] 2130 885 2450 945 font=entry baseline=930 picture="#,##0;(#,##0)" align=right display
text 150 1020 label "37"
field MONTE_CARLO_NET_INCOME[37] 450 975 900 1035 font=entry baseline=1020 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[36] 1050 975 1500 1035 font=entry baseline=1020 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[36] 1650 975 2100 1035 font=entry baseline=1020 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[37] 2130 975 2450 1035 font=entry baseline=1020 picture="#,##0;(#,##0)" align=right display
text 150 1110 label "38"
field MONTE_CARLO_NET_INCOME[38] 450 1065 900 1125 font=entry baseline=1110 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[37] 1050 1065 1500 1125 font=entry baseline=1110 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[37] 1650 1065 2100 1125 font=entry baseline=1110 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[38] 2130 1065 2450 1125 font=entry baseline=1110 picture="#,##0;(#,##0)" align=right display
text 150 1200 label "39"
field MONTE_CARLO_NET_INCOME[39] 450 1155 900 1215 font=entry baseline=1200 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[38] 1050 1155 1500 1215 font=entry baseline=1200 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[38] 1650 1155 2100 1215 font=entry baseline=1200 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[39] 2130 1155 2450 1215 font=entry baseline=1200 picture="#,##0;(#,##0)" align=right display
text 150 1290 label "40"
field MONTE_CARLO_NET_INCOME[40] 450 1245 900 1305 font=entry baseline=1290 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[39] 1050 1245 1500 1305 font=entry baseline=1290 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[39] 1650 1245 2100 1305 font=entry baseline=1290 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[40] 2130 1245 2450 1305 font=entry baseline=1290 picture="#,##0;(#,##0)" align=right display
text 150 1380 label "41"
field MONTE_CARLO_NET_INCOME[41] 450 1335 900 1395 font=entry baseline=1380 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[40] 1050 1335 1500 1395 font=entry baseline=1380 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[40] 1650 1335 2100 1395 font=entry baseline=1380 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[41] 2130 1335 2450 1395 font=entry baseline=1380 picture="#,##0;(#,##0)" align=right display
text 150 1470 label "42"
field MONTE_CARLO_NET_INCOME[42] 450 1425 900 1485 font=entry baseline=1470 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[41] 1050 1425 1500 1485 font=entry baseline=1470 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[41] 1650 1425 2100 1485 font=entry baseline=1470 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[42] 2130 1425 2450 1485 font=entry baseline=1470 picture="#,##0;(#,##0)" align=right display
text 150 1560 label "43"
field MONTE_CARLO_NET_INCOME[43] 450 1515 900 1575 font=entry baseline=1560 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[42] 1050 1515 1500 1575 font=entry baseline=1560 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[42] 1650 1515 2100 1575 font=entry baseline=1560 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[43] 2130 1515 2450 1575 font=entry baseline=1560 picture="#,##0;(#,##0)" align=right display
text 150 1650 label "44"
field MONTE_CARLO_NET_INCOME[44] 450 1605 900 1665 font=entry baseline=1650 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[43] 1050 1605 1500 1665 font=entry baseline=1650 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[43] 1650 1605 2100 1665 font=entry baseline=1650 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[44] 2130 1605 2450 1665 font=entry baseline=1650 picture="#,##0;(#,##0)" align=right display
text 150 1740 label "45"
field MONTE_CARLO_NET_INCOME[45] 450 1695 900 1755 font=entry baseline=1740 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[44] 1050 1695 1500 1755 font=entry baseline=1740 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[44] 1650 1695 2100 1755 font=entry baseline=1740 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[45] 2130 1695 2450 1755 font=entry baseline=1740 picture="#,##0;(#,##0)" align=right display
text 150 1830 label "46"
field MONTE_CARLO_NET_INCOME[46] 450 1785 900 1845 font=entry baseline=1830 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[45] 1050 1785 1500 1845 font=entry baseline=1830 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[45] 1650 1785 2100 1845 font=entry baseline=1830 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[46] 2130 1785 2450 1845 font=entry baseline=1830 picture="#,##0;(#,##0)" align=right display
text 150 1920 label "47"
field MONTE_CARLO_NET_INCOME[47] 450 1875 900 1935 font=entry baseline=1920 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[46] 1050 1875 1500 1935 font=entry baseline=1920 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[46] 1650 1875 2100 1935 font=entry baseline=1920 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[47] 2130 1875 2450 1935 font=entry baseline=1920 picture="#,##0;(#,##0)" align=right display
text 150 2010 label "48"
field MONTE_CARLO_NET_INCOME[48] 450 1965 900 2025 font=entry baseline=2010 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[47] 1050 1965 1500 2025 font=entry baseline=2010 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[47] 1650 1965 2100 2025 font=entry baseline=2010 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[48] 2130 1965 2450 2025 font=entry baseline=2010 picture="#,##0;(#,##0)" align=right display
text 150 2100 label "49"
field MONTE_CARLO_NET_INCOME[49] 450 2055 900 2115 font=entry baseline=2100 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[48] 1050 2055 1500 2115 font=entry baseline=2100 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[48] 1650 2055 2100 2115 font=entry baseline=2100 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[49] 2130 2055 2450 2115 font=entry baseline=2100 picture="#,##0;(#,##0)" align=right display
text 150 2190 label "50"
field MONTE_CARLO_NET_INCOME[50] 450 2145 900 2205 font=entry baseline=2190 picture="#,##0;(#,##0)" align=right display
field TAX_DEFERRED_CONTRIBUTIONS[49] 1050 2145 1500 2205 font=entry baseline=2190 picture="#,##0;(#,##0)" align=right display
field ROTH_IRA_CONTRIBUTIONS[49] 1650 2145 2100 2205 font=entry baseline=2190 picture="#,##0;(#,##0)" align=right display
field PROJECTED_ASSETS[50] 2130 2145 2450 2205 font=entry baseline=2190 picture="#,##0;(#,##0)" align=right display
