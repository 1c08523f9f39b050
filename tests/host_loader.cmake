# Suites: host_loader
