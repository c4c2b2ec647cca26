# The scenario runs with the simulator's model on: the windows that do not
# say visible=0 are open (MAIN_PANEL is window 0, ident=10050 its number),
# the panel lights switch turns the panel lights on (token 10) and its lever
# follows. The map button's key event opens the simulator's own map, which
# the model leaves alone; off, the switch's event is only written.
simulate windows
click Panel_Lights_Switch 10 20
update
value Panel_Lights_Switch 2
click Map_Toggle 8 8
simulate windows
simulate off
click Panel_Lights_Switch 10 20
update
value Panel_Lights_Switch 2
