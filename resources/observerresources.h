#ifndef OBSERVERRESOURCES_H
#define OBSERVERRESOURCES_H

// Makes the observer's icons (":/qml/images/...") available through Qt's resource system.
//
// The library registers them by itself when it is loaded and removes them when it is unloaded;
// every observer calls this again, so the icons are there whenever an observer exists, even after
// someone else took them out. Calling it more than once is harmless.
void registerObserverResources();

#endif // OBSERVERRESOURCES_H
