# Suites: host_debug
