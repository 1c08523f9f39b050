# Sources of the host's items/ folder.
