# A light switch clicked twice, with real time let pass before, between and
# after the clicks (the host runs with --real-time), so that the audio device
# plays each click to its end: two clicks of 0.087 s, each in silence.
install Landing_Lights_Switch
wait 0.5
click Landing_Lights_Switch 20 60
wait 0.5
click Landing_Lights_Switch 20 60
wait 0.5
