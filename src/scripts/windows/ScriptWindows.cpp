#include "ScriptWindows.h"

#include "ScriptEditorWindow.h"
#include "shell/windows/WindowKinds.h"
#include "shell/windows/WindowRegistry.h"

void registerScriptWindows() {
    WindowRegistry::instance().registerKind(WindowKinds::scriptEditor,
                                            [] { return new ScriptEditorWindow; });
}
