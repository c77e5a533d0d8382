# QUVFRM2.DLL: the balance sheet and income forms (format: README.md).

form F_ASSETS
font title "Arial" 50 bold
font label "Arial" 36
font entry "Arial" 36
font small "Arial" 30 italic

page
text 150 200 title "Assets and Liabilities"
line 150 230 2400 230 pen=4
text 150 290 small "Current values; investments come from the investment itemization"

text 150 425 label "Cash and savings accounts"
field CASH_ACCOUNTS 1500 380 2000 440 font=entry baseline=425 picture="#,##0" align=right framed
text 150 515 label "Investments"
field INVESTMENT_CURV 1500 470 2000 530 font=entry baseline=515 picture="#,##0" align=right display
text 150 605 label "Residence"
field RESIDENCE_VALUE 1500 560 2000 620 font=entry baseline=605 picture="#,##0" align=right framed
text 150 695 label "Other assets"
field OTHER_ASSETS 1500 650 2000 710 font=entry baseline=695 picture="#,##0" align=right framed
text 150 785 label "Business interest (entered on Estate and Gifts)"
field CLN_BUSINESS_VALUE 1500 740 2000 800 font=entry baseline=785 picture="#,##0" align=right display
line 1500 815 2000 815 pen=2
text 150 875 label "Total assets"
field TOTAL_ASSETS 1500 830 2000 890 font=entry baseline=875 picture="#,##0" align=right display
text 150 1015 label "Mortgage balance"
field MORTGAGE_BALANCE 1500 970 2000 1030 font=entry baseline=1015 picture="#,##0" align=right framed
text 150 1105 label "Other liabilities"
field OTHER_LIABILITIES 1500 1060 2000 1120 font=entry baseline=1105 picture="#,##0" align=right framed
line 1500 1135 2000 1135 pen=2
text 150 1195 label "Total liabilities"
field TOTAL_LIABILITIES 1500 1150 2000 1210 font=entry baseline=1195 picture="#,##0" align=right display
roundrect 130 1260 2420 1380 60 60 pen=3
text 150 1335 label "Net worth"
field NET_WORTH 1500 1290 2000 1350 font=entry baseline=1335 picture="#,##0;(#,##0)" align=right display

form F_INCOME
font title "Arial" 50 bold
font label "Arial" 36
font entry "Arial" 36
font small "Arial" 30 italic

page
text 150 200 title "Income"
line 150 230 2400 230 pen=4
text 150 290 small "Yearly amounts before taxes"

text 150 425 label "Client salary"
field CLN_SALARY 1500 380 2000 440 font=entry baseline=425 picture="#,##0" align=right framed
text 150 515 label "Spouse salary"
field SPS_SALARY 1500 470 2000 530 font=entry baseline=515 picture="#,##0" align=right framed
text 150 605 label "Interest income"
field INTEREST_INCOME 1500 560 2000 620 font=entry baseline=605 picture="#,##0" align=right framed
text 150 695 label "Dividend income"
field DIVIDEND_INCOME 1500 650 2000 710 font=entry baseline=695 picture="#,##0" align=right framed
line 1500 725 2000 725 pen=2
text 150 785 label "Total income"
field TOTAL_INCOME 1500 740 2000 800 font=entry baseline=785 picture="#,##0" align=right display

# --- the plan's data entry: taxes, retirement, estate, risk, assumptions ---

form F_TAXES
font title "Arial" 50 bold
font label "Arial" 36
font entry "Arial" 36
font small "Arial" 30 italic
font head "Arial" 34 bold

page
text 150 200 title "Taxes and Deductions"
line 150 230 2400 230 pen=4
text 150 290 small "The base year's income beyond salaries, the deductions and credits"
text 150 420 label "Base tax year"
field BASE_TAX_YEAR 1500 375 1900 435 font=entry baseline=420 picture="0" align=right framed
text 150 510 label "Salary growth, a year"
field SALARY_GROWTH_RATE 1500 465 1900 525 font=entry baseline=510 picture="0.0%" align=right framed
text 150 600 label "Qualified dividends (part of the dividends)"
field QUALIFIED_DIVIDENDS 1500 555 1900 615 font=entry baseline=600 picture="#,##0;(#,##0)" align=right framed
text 150 690 label "Net long-term capital gains"
field CAPITAL_GAINS 1500 645 1900 705 font=entry baseline=690 picture="#,##0;(#,##0)" align=right framed
text 150 780 label "IRA distributions beyond the required ones"
field IRA_DISTRIBUTIONS 1500 735 1900 795 font=entry baseline=780 picture="#,##0;(#,##0)" align=right framed
text 150 870 label "State and local taxes paid"
field STATE_LOCAL_TAXES 1500 825 1900 885 font=entry baseline=870 picture="#,##0;(#,##0)" align=right framed
text 150 960 label "Mortgage interest"
field MORTGAGE_INTEREST 1500 915 1900 975 font=entry baseline=960 picture="#,##0;(#,##0)" align=right framed
text 150 1050 label "Gifts to charity"
field CHARITABLE_GIFTS 1500 1005 1900 1065 font=entry baseline=1050 picture="#,##0;(#,##0)" align=right framed
text 150 1140 label "Credits beside the child tax credit"
field OTHER_CREDITS 1500 1095 1900 1155 font=entry baseline=1140 picture="#,##0;(#,##0)" align=right framed
text 150 1230 label "Social security wage base"
field SS_WAGE_BASE 1500 1185 1900 1245 font=entry baseline=1230 picture="#,##0;(#,##0)" align=right framed
panel 130 1320 2420 1620 style=1
text 150 1400 head "Savings, a year"
text 1500 1480 head "Client"
text 2000 1480 head "Spouse"
text 150 1560 label "Pre-tax deferrals to workplace plans"
field CLN_PRETAX_DEFERRAL 1500 1515 1880 1575 font=entry baseline=1560 picture="#,##0;(#,##0)" align=right framed
field SPS_PRETAX_DEFERRAL 2000 1515 2380 1575 font=entry baseline=1560 picture="#,##0;(#,##0)" align=right framed
text 1500 1720 head "Client"
text 2000 1720 head "Spouse"
text 150 1800 label "Roth contributions"
field CLN_ROTH_CONTRIBUTION 1500 1755 1880 1815 font=entry baseline=1800 picture="#,##0;(#,##0)" align=right framed
field SPS_ROTH_CONTRIBUTION 2000 1755 2380 1815 font=entry baseline=1800 picture="#,##0;(#,##0)" align=right framed
text 150 1890 label "Saved into taxable accounts"
field TAXABLE_SAVINGS 1500 1845 1900 1905 font=entry baseline=1890 picture="#,##0;(#,##0)" align=right framed

form F_RETINPUT
font title "Arial" 50 bold
font label "Arial" 36
font entry "Arial" 36
font small "Arial" 30 italic
font head "Arial" 34 bold

page
text 150 200 title "Retirement and Social Security"
line 150 230 2400 230 pen=4
text 150 290 small "What the household wants in retirement and when benefits begin"
text 1500 380 head "Client"
text 2000 380 head "Spouse"
text 150 460 label "Years of covered earnings by the claiming age"
field CLN_SS_YEARS 1500 415 1880 475 font=entry baseline=460 picture="0" align=right framed
field SPS_SS_YEARS 2000 415 2380 475 font=entry baseline=460 picture="0" align=right framed
text 150 550 label "Age social security is claimed"
field CLN_SS_CLAIM_AGE 1500 505 1880 565 font=entry baseline=550 picture="0" align=right framed
field SPS_SS_CLAIM_AGE 2000 505 2380 565 font=entry baseline=550 picture="0" align=right framed
text 150 640 label "Pension, single life, a year"
field SPS_DBP_SL 2000 595 2380 655 font=entry baseline=640 picture="#,##0;(#,##0)" align=right framed
text 150 880 label "Retirement income wanted, a year (today)"
field RETIREMENT_INCOME_GOAL 1500 835 1900 895 font=entry baseline=880 picture="#,##0;(#,##0)" align=right framed
text 150 970 label "Other retirement income, a year (today)"
field OTHER_RETIREMENT_INCOME 1500 925 1900 985 font=entry baseline=970 picture="#,##0;(#,##0)" align=right framed
text 150 1060 label "Return until retirement"
field PRE_RETIREMENT_RETURN 1500 1015 1900 1075 font=entry baseline=1060 picture="0.0%" align=right framed
text 150 1150 label "Return in retirement"
field POST_RETIREMENT_RETURN 1500 1105 1900 1165 font=entry baseline=1150 picture="0.0%" align=right framed
text 150 1240 label "Survivor share of the joint pension"
field PENSION_SURVIVOR_SHARE 1500 1195 1900 1255 font=entry baseline=1240 picture="0%" align=right framed
text 150 1330 label "Amount to leave to the heirs"
field MC_AMOUNT_TO_HEIRS 1500 1285 1900 1345 font=entry baseline=1330 picture="#,##0;(#,##0)" align=right framed
text 150 1480 head "The client's salary in the years before"
text 150 1570 label "1 year ago"
field CLN_PAST_SALARY[0] 1500 1525 1900 1585 font=entry baseline=1570 picture="#,##0;(#,##0)" align=right framed
text 150 1660 label "2 years ago"
field CLN_PAST_SALARY[1] 1500 1615 1900 1675 font=entry baseline=1660 picture="#,##0;(#,##0)" align=right framed
text 150 1750 label "3 years ago"
field CLN_PAST_SALARY[2] 1500 1705 1900 1765 font=entry baseline=1750 picture="#,##0;(#,##0)" align=right framed
text 150 1840 label "4 years ago"
field CLN_PAST_SALARY[3] 1500 1795 1900 1855 font=entry baseline=1840 picture="#,##0;(#,##0)" align=right framed

form F_ESTINPUT
font title "Arial" 50 bold
font label "Arial" 36
font entry "Arial" 36
font small "Arial" 30 italic
font head "Arial" 34 bold

page
text 150 200 title "Estate and Gifts"
line 150 230 2400 230 pen=4
text 150 290 small "Business interests, lifetime gifts, bequests and the costs of dying"
text 150 420 label "Business interest (client)"
field CLN_BUSINESS_VALUE 1500 375 1900 435 font=entry baseline=420 picture="#,##0;(#,##0)" align=right framed
text 150 510 label "Growth of the estate, a year"
field ESTATE_GROWTH_RATE 1500 465 1900 525 font=entry baseline=510 picture="0.0%" align=right framed
text 150 600 label "Basic exclusion amount of 2026"
field ESTATE_BASIC_EXCLUSION 1500 555 1900 615 font=entry baseline=600 picture="#,##0;(#,##0)" align=right framed
text 150 690 label "Share of the first estate left to the survivor"
field MARITAL_BEQUEST_SHARE 1500 645 1900 705 font=entry baseline=690 picture="0%" align=right framed
text 150 780 label "Administration costs, share of the gross estate"
field ESTATE_ADMIN_RATE 1500 735 1900 795 font=entry baseline=780 picture="0.0%" align=right framed
text 150 870 label "Portability of the unused exclusion elected"
field PORTABILITY_ELECTION 1500 825 1900 885 font=entry baseline=870 framed choices="YN;Yes,No"
text 1500 1000 head "Client"
text 2000 1000 head "Spouse"
text 150 1080 label "Adjusted taxable gifts since 1976"
field CLN_ADJ_TAXABLE_GIFTS 1500 1035 1880 1095 font=entry baseline=1080 picture="#,##0;(#,##0)" align=right framed
field SPS_ADJ_TAXABLE_GIFTS 2000 1035 2380 1095 font=entry baseline=1080 picture="#,##0;(#,##0)" align=right framed
text 150 1170 label "Funeral and final expenses"
field C1_LIFINS_FUNERAL 1500 1125 1880 1185 font=entry baseline=1170 picture="#,##0;(#,##0)" align=right framed
field S1_LIFINS_FUNERAL 2000 1125 2380 1185 font=entry baseline=1170 picture="#,##0;(#,##0)" align=right framed
text 150 1260 label "To charity at the first death"
field C1_CHARITY_PP 1500 1215 1880 1275 font=entry baseline=1260 picture="#,##0;(#,##0)" align=right framed
field S1_CHARITY_PP 2000 1215 2380 1275 font=entry baseline=1260 picture="#,##0;(#,##0)" align=right framed
text 150 1350 label "To charity at the second death"
field C2_CHARITY_PP 1500 1305 1880 1365 font=entry baseline=1350 picture="#,##0;(#,##0)" align=right framed
field S2_CHARITY_PP 2000 1305 2380 1365 font=entry baseline=1350 picture="#,##0;(#,##0)" align=right framed
text 150 1500 head "Heirs"
text 150 1580 head "Name"
text 1200 1580 head "Relation"
text 2000 1580 head "Share"
field HEIR_NAME[0] 150 1625 1150 1685 font=entry baseline=1670 framed
field HEIR_RELATION[0] 1200 1625 1900 1685 font=entry baseline=1670 framed
field HEIR_SHARE[0] 2000 1625 2300 1685 font=entry baseline=1670 picture="0%" align=right framed
field HEIR_NAME[1] 150 1715 1150 1775 font=entry baseline=1760 framed
field HEIR_RELATION[1] 1200 1715 1900 1775 font=entry baseline=1760 framed
field HEIR_SHARE[1] 2000 1715 2300 1775 font=entry baseline=1760 picture="0%" align=right framed
field HEIR_NAME[2] 150 1805 1150 1865 font=entry baseline=1850 framed
field HEIR_RELATION[2] 1200 1805 1900 1865 font=entry baseline=1850 framed
field HEIR_SHARE[2] 2000 1805 2300 1865 font=entry baseline=1850 picture="0%" align=right framed
field HEIR_NAME[3] 150 1895 1150 1955 font=entry baseline=1940 framed
field HEIR_RELATION[3] 1200 1895 1900 1955 font=entry baseline=1940 framed
field HEIR_SHARE[3] 2000 1895 2300 1955 font=entry baseline=1940 picture="0%" align=right framed

form F_RISKQ
font title "Arial" 50 bold
font label "Arial" 36
font entry "Arial" 36
font small "Arial" 30 italic
font head "Arial" 34 bold

page
text 150 200 title "Risk Questionnaire"
line 150 230 2400 230 pen=4
text 150 290 small "Nine questions that choose the model portfolio"
text 150 420 label "1. How long have you invested in stocks or stock funds?"
field RISK_ANSWER[0] 150 455 1950 515 font=entry baseline=500 framed choices="ABCD;Ten years or more,Five to ten years,Less than five years,Never"
text 150 620 label "2. What is the money for?"
field RISK_ANSWER[1] 150 655 1950 715 font=entry baseline=700 framed choices="ABCD;Growth over the years,Money needed soon,Stocks only,Income only"
text 150 820 label "3. A 20% loss in a year would make you..."
field RISK_ANSWER[2] 150 855 1950 915 font=entry baseline=900 framed choices="ABCDE;Sell everything,Sell some,Hold,Buy a little more,Buy much more"
text 150 1020 label "4. Which matters most?"
field RISK_ANSWER[3] 150 1055 1950 1115 font=entry baseline=1100 framed choices="ABCD;Growth,Growth with some income,Income,Safety"
text 150 1220 label "5. Which mix of stocks and bonds do you prefer?"
field RISK_ANSWER[4] 150 1255 1950 1315 font=entry baseline=1300 framed choices="ABCDEF;Mostly stocks,All bonds,Mostly bonds,Balanced,All stocks,Bonds with a few stocks"
text 150 1420 label "6. How much yearly swing can you bear?"
field RISK_ANSWER[5] 150 1455 1950 1515 font=entry baseline=1500 framed choices="ABCDEF;Up to 20%,None,5 to 10%,10 to 15%,Any,Under 5%"
text 150 1620 label "7. Your outlook for the economy"
field RISK_ANSWER[6] 150 1655 1950 1715 font=entry baseline=1700 framed choices="ABC;Better,Same,Worse"
text 150 1820 label "8. After a market fall you would..."
field RISK_ANSWER[7] 150 1855 1950 1915 font=entry baseline=1900 framed choices="ABCD;Sell,Reduce risk,Stay the course,Add to stocks"
text 150 2020 label "9. Which model family?"
field RISK_ANSWER[8] 150 2055 1950 2115 font=entry baseline=2100 framed choices="AB;Core (no alternatives),With real estate and alternatives"
text 150 2260 label "Risk score class (0 cautious - 9 daring)"
field RISK_SCORE_CLASS 1800 2215 2100 2275 font=entry baseline=2260 picture="0" align=right display

form F_ASSUMPT
font title "Arial" 50 bold
font label "Arial" 36
font entry "Arial" 36
font small "Arial" 30 italic
font head "Arial" 34 bold

page
text 150 200 title "Planning Assumptions"
line 150 230 2400 230 pen=4
text 150 290 small "Returns and risk of each asset group, used for the Monte Carlo inputs"
text 1300 400 head "Return"
text 1800 400 head "Deviation"
text 150 480 label "Cash"
field CLASS_RETURN[0] 1300 435 1680 495 font=entry baseline=480 picture="0.0%" align=right framed
field CLASS_RISK[0] 1800 435 2180 495 font=entry baseline=480 picture="0.0%" align=right framed
text 150 570 label "Bonds"
field CLASS_RETURN[1] 1300 525 1680 585 font=entry baseline=570 picture="0.0%" align=right framed
field CLASS_RISK[1] 1800 525 2180 585 font=entry baseline=570 picture="0.0%" align=right framed
text 150 660 label "US stocks"
field CLASS_RETURN[2] 1300 615 1680 675 font=entry baseline=660 picture="0.0%" align=right framed
field CLASS_RISK[2] 1800 615 2180 675 font=entry baseline=660 picture="0.0%" align=right framed
text 150 750 label "Foreign stocks"
field CLASS_RETURN[3] 1300 705 1680 765 font=entry baseline=750 picture="0.0%" align=right framed
field CLASS_RISK[3] 1800 705 2180 765 font=entry baseline=750 picture="0.0%" align=right framed
text 150 840 label "Real estate"
field CLASS_RETURN[4] 1300 795 1680 855 font=entry baseline=840 picture="0.0%" align=right framed
field CLASS_RISK[4] 1800 795 2180 855 font=entry baseline=840 picture="0.0%" align=right framed
text 150 990 label "Inflation rate"
field INFLATION_RATE 1500 945 1900 1005 font=entry baseline=990 picture="0.0%" align=right framed
text 150 1080 label "Share of a salary the survivors need"
field INSURANCE_INCOME_SHARE 1500 1035 1900 1095 font=entry baseline=1080 picture="0%" align=right framed
text 150 1170 label "Education still to fund (today)"
field EDUCATION_FUND_NEED 1500 1125 1900 1185 font=entry baseline=1170 picture="#,##0;(#,##0)" align=right framed
