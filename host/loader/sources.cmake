# Sources of the host's loader/ folder.
target_sources(declarativehost PRIVATE
    loader/qdeclarativeelfsectionreader.h
    loader/qdeclarativeelfsectionreader.cpp
    loader/qdeclarativepluginverification.h
    loader/qdeclarativepluginverification.cpp
    loader/qdeclarativepluginloader.h
    loader/qdeclarativepluginloader_p.h
    loader/qdeclarativepluginloader.cpp
    loader/qdeclarativepluginexport.h)
