# Suites: host_items
