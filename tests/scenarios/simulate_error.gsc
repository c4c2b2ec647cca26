# `simulate` takes on, off or windows: any other word stops the script
# there, naming the line.
simulate on
simulate off
simulate maybe
simulate on
