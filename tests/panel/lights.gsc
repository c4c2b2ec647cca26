# Panel lights on, then the pilot clicks the panel lights switch, which the
# window installed under its gauge name.
set 10 1
update
click Panel_Lights_Switch 10 20
update
