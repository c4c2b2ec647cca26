# A first look at the module: run with `build/native/gaugehost examples/demo.gsc`.

# The gauges the module offers, with their default widths in millimetres.
gauges

# A registration plate configured from its parameter string.
install Registration with tF_AZUR r255 g200 b0 fCourier New
update
text Registration 2
font Registration 2
color Registration 2

# A button that toggles the radio stack window when clicked and shows the
# host's radio window tooltip.
install Invisible_Toggle as radio_button with tRADIO_STACK_PANEL hTOGGLE_RADIO_WINDOW
tooltip radio_button 9 9
click radio_button 9 9

# Without instructions a button toggles the main panel.
install Radios_Toggle
click Radios_Toggle 9 9

# Flight instruments: 250 knots on the airspeed dial, the altimeter set to
# 1013 millibars at 4500 feet, and its small digital twin.
install Airspeed
install Altimeter
install Altimeter_Small
set 61 250
set 74 4500
set 75 1013
update
angle Airspeed 2
value Altimeter 5 y
angle Altimeter 8
text Altimeter_Small 2

# A light switch follows its light and toggles it with a click.
install Landing_Lights_Switch
set 14 1
update
value Landing_Lights_Switch 2
click Landing_Lights_Switch 20 60

# Engine and fuel instruments in cruise: both engines at 7200 rpm (90 units
# of 80 rpm), exhaust at 500 degrees Celsius, full main tanks; the throttle
# quadrant sets both levers to about three quarters from its centre strip.
install Engine_RPM
install Exhaust_Temp
install Main_Fuel_Quantity_B
install Throttle_Quadrant
set 625 90
set 644 90
set 567 1391.67
set 577 1391.67
set 289 8388608
set 291 8388608
set 297 8388608
update
angle Engine_RPM 5
angle Exhaust_Temp 3
value Main_Fuel_Quantity_B 3
click Throttle_Quadrant 107 65

# Navigation indicators: a VOR indicator showing its selected course and set
# a degree higher by a click on its knob, the RMI's card on the heading, its
# source switch turned from the ADF to VOR1, and the marker lamps' test.
# With the NAV and ADF receivers off, the course pointer and the needles
# rest pointing right.
install VOR1
install RMI
install RMI_Switch
install OMI_Lights
set 45 270
set 84 265
update
text VOR1 8
angle VOR1 2
click VOR1 60 280
value RMI 2 rot
click RMI_Switch 40 15
update
token RMI 4
click OMI_Lights 15 50
update
value OMI_Lights 2

# The radio stack: COM1 tuned up a MHz from 118.45, NAV1 switched on (its
# drums light) and the radio compass switched on and tuned down by the
# crank on 410 kHz.
install Radio_COM
setu 23 0x1845
update
click Radio_COM 125 30
tooltip Radio_COM 10 10
install Radio_NAV1
setu 24 0x1235
click Radio_NAV1 38 40
update
flags Radio_NAV1 2
tooltip Radio_NAV1 10 10
setu 16 0x0410
install Radio_ADF_N
click Radio_ADF_N 270 250
update
text Radio_ADF_N 4
click Radio_ADF_N 140 250

# Warning lamps: a press on the speed brake lamp tests it for 27 updates;
# a fire in engine 2 lights the fire lamp set to watch that engine, while
# engine 1's stays dark.
install Speed_Brake_Light
click Speed_Brake_Light 20 20
update 27
value Speed_Brake_Light 2
update
value Speed_Brake_Light 2
install Fire_Light as fire_engine1 with 1
install Fire_Light as fire_engine2 with 2
set 888 1
update
value fire_engine1 2
value fire_engine2 2
