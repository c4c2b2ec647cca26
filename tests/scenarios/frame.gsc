# The module frame: the catalogue and the module's life.

# The gauges in catalogue order, with their default widths in millimetres.
gauges

# An instance's run-once flag lives in its own header; a second instance of
# the same gauge starts with its own.
install GPS_Toggle as first with aGPS_PANEL
install GPS_Toggle as second with aGPS_PANEL
userdata first
reinstall second

# After a reload the module answers as freshly loaded.
reload
install GPS_Toggle as first with aGPS_PANEL
install Registration with tF_AZUR
update
text Registration 2
