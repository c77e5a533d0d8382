# QUVFRM1.DLL: the household forms of "Data Entry" (format: README.md).

form F_GLOBAL
  size 2550 3300
  colors default default default
font title "Arial" 50 bold
font label "Arial" 36
font entry "Arial" 36
font small "Arial" 30 italic

page
text 150 200 title "Client and Spouse Information"
picture 1850 40 2400 215 "QUVPICT.DLL LOGO" fit=12
line 150 230 2400 230 pen=4
text 150 290 small "Names, birth dates and the household's tax situation"

text 700 380 label "Client"
text 1600 380 label "Spouse"
text 150 465 label "First name"
field CLIENT_FIRST_NAME 700 420 1500 480 font=entry baseline=465 prompt="Client first name" framed
field SPOUSE_FIRST_NAME 1600 420 2400 480 font=entry baseline=465 prompt="Spouse first name" framed
text 150 555 label "Middle initial"
field CLIENT_MI 700 510 1500 570 font=entry baseline=555 prompt="Client middle initial" framed upper
field SPOUSE_MI 1600 510 2400 570 font=entry baseline=555 prompt="Spouse middle initial" framed upper
text 150 645 label "Last name"
field CLIENT_LAST_NAME 700 600 1500 660 font=entry baseline=645 prompt="Client last name" framed
field SPOUSE_LAST_NAME 1600 600 2400 660 font=entry baseline=645 prompt="Spouse last name" framed
text 150 735 label "Birth date"
field CLN_BIRTH_DATE 700 690 1100 750 font=entry baseline=735 prompt="Client birth date" picture="mm/dd/yyyy" align=right framed
field SPS_BIRTH_DATE 1600 690 2000 750 font=entry baseline=735 prompt="Spouse birth date" picture="mm/dd/yyyy" align=right framed
text 150 825 label "Age"
field CLIENT_AGE 700 780 900 840 font=entry baseline=825 picture="0" align=right display
field SPOUSE_AGE 1600 780 1800 840 font=entry baseline=825 picture="0" align=right display
text 150 915 label "Sex"
field CLIENT_SEX 700 870 1100 930 font=entry baseline=915 choices="MF;Male,Female" prompt="Client sex" framed
field SPOUSE_SEX 1600 870 2000 930 font=entry baseline=915 choices="MF;Male,Female" prompt="Spouse sex" framed
text 150 1005 label "Social security no."
field DMGR[0] 700 960 1200 1020 font=entry baseline=1005 prompt="Client SSN" framed
field DMGR[1] 1600 960 2100 1020 font=entry baseline=1005 prompt="Spouse SSN" framed
# The household box
panel 130 1090 2420 1470 style=3
text 150 1160 title "Household"
text 150 1245 label "Home state"
field HOME_STATE 700 1200 900 1260 font=entry baseline=1245 prompt="Two-letter postal code" framed upper
text 150 1335 label "Filing status"
field FILING_STATUS 700 1290 1500 1350 font=entry baseline=1335 choices="1234;Single,Married filing jointly,Married filing separately,Head of household" prompt="Filing status" framed
text 150 1425 label "Household"
field HOUSEHOLD_NAME 700 1380 1800 1440 font=entry baseline=1425 display
picture 150 1500 2400 1560 "QUVPICT.DLL RULE" fit=48
picture 150 1600 1050 2200 "QUVPICT.DLL CHART"

form F_FAMILY
font title "Arial" 50 bold
font label "Arial" 36
font entry "Arial" 36
font small "Arial" 30 italic

page
text 150 200 title "Children"
line 150 230 2400 230 pen=4
text 150 290 small "Up to ten children, in the order of their birth"

text 150 380 label "Name"
text 1300 380 label "Birth date"
text 1800 380 label "Age"
rect 130 330 2420 1240 pen=2
field CHILD_NAME[0] 150 420 1200 480 font=entry baseline=465 prompt="Name of child 1" framed
field CHILD_DOB[0] 1300 420 1700 480 font=entry baseline=465 picture="mm/dd/yyyy" align=right framed
field CHILD_AGE[0] 1800 420 2000 480 font=entry baseline=465 picture="0" align=right display
field CHILD_NAME[1] 150 500 1200 560 font=entry baseline=545 prompt="Name of child 2" framed
field CHILD_DOB[1] 1300 500 1700 560 font=entry baseline=545 picture="mm/dd/yyyy" align=right framed
field CHILD_AGE[1] 1800 500 2000 560 font=entry baseline=545 picture="0" align=right display
field CHILD_NAME[2] 150 580 1200 640 font=entry baseline=625 prompt="Name of child 3" framed
field CHILD_DOB[2] 1300 580 1700 640 font=entry baseline=625 picture="mm/dd/yyyy" align=right framed
field CHILD_AGE[2] 1800 580 2000 640 font=entry baseline=625 picture="0" align=right display
field CHILD_NAME[3] 150 660 1200 720 font=entry baseline=705 prompt="Name of child 4" framed
field CHILD_DOB[3] 1300 660 1700 720 font=entry baseline=705 picture="mm/dd/yyyy" align=right framed
field CHILD_AGE[3] 1800 660 2000 720 font=entry baseline=705 picture="0" align=right display
field CHILD_NAME[4] 150 740 1200 800 font=entry baseline=785 prompt="Name of child 5" framed
field CHILD_DOB[4] 1300 740 1700 800 font=entry baseline=785 picture="mm/dd/yyyy" align=right framed
field CHILD_AGE[4] 1800 740 2000 800 font=entry baseline=785 picture="0" align=right display
field CHILD_NAME[5] 150 820 1200 880 font=entry baseline=865 prompt="Name of child 6" framed
field CHILD_DOB[5] 1300 820 1700 880 font=entry baseline=865 picture="mm/dd/yyyy" align=right framed
field CHILD_AGE[5] 1800 820 2000 880 font=entry baseline=865 picture="0" align=right display
field CHILD_NAME[6] 150 900 1200 960 font=entry baseline=945 prompt="Name of child 7" framed
field CHILD_DOB[6] 1300 900 1700 960 font=entry baseline=945 picture="mm/dd/yyyy" align=right framed
field CHILD_AGE[6] 1800 900 2000 960 font=entry baseline=945 picture="0" align=right display
field CHILD_NAME[7] 150 980 1200 1040 font=entry baseline=1025 prompt="Name of child 8" framed
field CHILD_DOB[7] 1300 980 1700 1040 font=entry baseline=1025 picture="mm/dd/yyyy" align=right framed
field CHILD_AGE[7] 1800 980 2000 1040 font=entry baseline=1025 picture="0" align=right display
field CHILD_NAME[8] 150 1060 1200 1120 font=entry baseline=1105 prompt="Name of child 9" framed
field CHILD_DOB[8] 1300 1060 1700 1120 font=entry baseline=1105 picture="mm/dd/yyyy" align=right framed
field CHILD_AGE[8] 1800 1060 2000 1120 font=entry baseline=1105 picture="0" align=right display
field CHILD_NAME[9] 150 1140 1200 1200 font=entry baseline=1185 prompt="Name of child 10" framed
field CHILD_DOB[9] 1300 1140 1700 1200 font=entry baseline=1185 picture="mm/dd/yyyy" align=right framed
field CHILD_AGE[9] 1800 1140 2000 1200 font=entry baseline=1185 picture="0" align=right display
