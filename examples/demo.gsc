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
