# The radio stack's tokens as the live panel sets them when a flight starts
# (COM1 121.800, NAV1 110.90, NAV2 113.60, transponder 7000, in BCD), for
# `gaugehost panel` to draw the window the page shows.
setu 23 0x2180
setu 24 0x1090
setu 27 0x1360
setu 38 0x7000
update
