# Window toggle buttons.

# Every button as declared: its picture and its tooltip.
install Map_Toggle
install Kneeboard_Toggle
install ATC_Toggle
install Invisible_Toggle
install Radios_Toggle
install GPS_Toggle
install Throttle_Toggle
install Compass_Toggle
install Close_Subpanel
install Landing_View_Toggle
install Electricity_Toggle
install HUD_Toggle
install ADF_Toggle
install Fuel_Toggle
install Fuel_Tanks_Toggle_B
bitmap Map_Toggle 1
bitmap Kneeboard_Toggle 1
bitmap ATC_Toggle 1
bitmap Invisible_Toggle 1
bitmap Radios_Toggle 1
bitmap GPS_Toggle 1
bitmap Throttle_Toggle 1
bitmap Compass_Toggle 1
bitmap Close_Subpanel 1
bitmap Landing_View_Toggle 1
bitmap Electricity_Toggle 1
bitmap HUD_Toggle 1
bitmap ADF_Toggle 1
bitmap Fuel_Toggle 1
bitmap Fuel_Tanks_Toggle_B 1
flags Map_Toggle 1
flags Fuel_Tanks_Toggle_B 1
tooltip Map_Toggle 9 9
tooltip Kneeboard_Toggle 9 9
tooltip ATC_Toggle 9 9
tooltip Invisible_Toggle 9 9
tooltip Radios_Toggle 9 9
tooltip GPS_Toggle 9 9
tooltip Throttle_Toggle 9 9
tooltip Compass_Toggle 9 9
tooltip Close_Subpanel 9 9
tooltip Landing_View_Toggle 9 9
tooltip Electricity_Toggle 9 9
tooltip HUD_Toggle 9 9
tooltip ADF_Toggle 9 9
tooltip Fuel_Toggle 9 9
tooltip Fuel_Tanks_Toggle_B 50 50
tooltip Fuel_Tanks_Toggle_B 5 5

# Event buttons send their key event, whatever their string says.
click Map_Toggle 9 9
click Kneeboard_Toggle 9 9
click ATC_Toggle 9 9
install ATC_Toggle as atc with t50
click atc 9 9
# The clickable square is inset by 3 pixels on every side.
click Map_Toggle 3 3
click Map_Toggle 15 15
click Map_Toggle 2 9
click Map_Toggle 16 9
click Map_Toggle 9 16
# Left single clicks only.
click Map_Toggle 9 9 right
click Map_Toggle 9 9 repeat

# Without a string a configurable button toggles the main panel.
click Radios_Toggle 9 9
click Invisible_Toggle 9 9
userdata Radios_Toggle
# The fuel tanks card is clickable from (10, 10) to (99, 134).
click Fuel_Tanks_Toggle_B 10 10
click Fuel_Tanks_Toggle_B 99 134
click Fuel_Tanks_Toggle_B 100 50
click Fuel_Tanks_Toggle_B 50 9

# Click instructions: o opens (66507), c closes (66508), t toggles (66506).
install Invisible_Toggle as t1 with tRADIO_STACK_PANEL
install Invisible_Toggle as t2 with t50/radio stack
install Invisible_Toggle as t3 with t 50
install Invisible_Toggle as t4 with t RADIO_STACK_PANEL
install Invisible_Toggle as t5 with cGPS_PANEL o75
install Invisible_Toggle as t6 with o10o50
install Invisible_Toggle as t7 with t
install Invisible_Toggle as t8 with t10 c20 o30
install Invisible_Toggle as t9 with tzulu
install Invisible_Toggle as remark with #toggle 50
click t1 9 9
click t2 9 9
click t3 9 9
click t4 9 9
# All opens, then all closes, then all toggles.
click t5 9 9
click t6 9 9
click t8 9 9
# Nothing follows the key: nothing is sent, and no fallback either.
click t7 9 9
# A lower-case word after the key reads as 0, the main panel.
click t9 9 9
click remark 9 9

# p pans the view: 65735 left, 65734 right, 65875 once for 0.
install Invisible_Toggle as p1 with p-3
install Invisible_Toggle as p2 with p
install Invisible_Toggle as p3 with p2
install Invisible_Toggle as p4 with p0 p5
click p1 9 9
click p2 9 9
click p3 9 9
click p4 9 9

# The a of radio closes the main panel at install; its o has nothing after it.
install Invisible_Toggle as radio with t50 radio
click radio 9 9

# Install instructions: b the picture (100 to 210 in tens), h the tooltip.
install Invisible_Toggle as b130 with b130
bitmap b130 1
click b130 9 9
install Radios_Toggle as b135 with b135 hTOGGLE_GPS_WINDOW
bitmap b135 1
tooltip b135 9 9
install Invisible_Toggle as b100 with b100
install Invisible_Toggle as b210 with b210
install Invisible_Toggle as b90 with b90
install Invisible_Toggle as b220 with b220
bitmap b100 1
bitmap b210 1
bitmap b90 1
bitmap b220 1
install Radios_Toggle as gps with hTOGGLE_GPS_WINDOW
install Radios_Toggle as fuel with hTOGGLE_FUEL_WINDOW
install Radios_Toggle as removed with h12345
install Radios_Toggle as h40960 with h40960
install Radios_Toggle as h40959 with h40959
tooltip gps 9 9
tooltip fuel 9 9
tooltip removed 9 9
tooltip h40960 9 9
tooltip h40959 9 9
install Close_Subpanel as cross with b150 c10
bitmap cross 1
click cross 9 9
install Invisible_Toggle as spot with tGPS_PANEL hTOGGLE_GPS_WINDOW
click spot 9 9
tooltip spot 9 9

# a closes its window at the first install of the instance only.
install GPS_Toggle as close with aGPS_PANEL
userdata close
reinstall close
click close 9 9
install GPS_Toggle as again with aGPS_PANEL
kill close
kill again
install GPS_Toggle as close with aGPS_PANEL a10
