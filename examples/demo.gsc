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
