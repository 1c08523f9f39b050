# Suites: apps
