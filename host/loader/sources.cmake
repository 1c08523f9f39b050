# Sources of the host's loader/ folder.
target_sources(declarativehost PRIVATE
    loader/qdeclarativepluginloader.h)
