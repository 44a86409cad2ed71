#include <dlfcn.h>

#include <QCoreApplication>
#include <cstring>
#include <string>

#include "shell/pdflibrary.h"

namespace {

struct TLoaded {
    const TPdfLibrary* Library = nullptr;
    std::string Error;
};

// Found by its bare name, through the program's own search path: the
// folder the package installs it in, or the build's folder in a build tree.
// The call is made from the program itself, so that the path searched is
// the program's and no library's. A sanitizer's dlopen stands between the
// program and the system's and searches its own path instead: the builds
// with one, which are never installed, name the build's folder as well.
TLoaded Load() {
    TLoaded l;
    void* module = dlopen(kPdfLibraryFile, RTLD_NOW | RTLD_LOCAL);
#ifdef PROBLAB_PDF_MODULE_DIR
    if (!module) {
        const std::string path = std::string(PROBLAB_PDF_MODULE_DIR) + '/' + kPdfLibraryFile;
        module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    }
#endif
    if (!module) {
        const char* why = dlerror();
        l.Error = why ? why : kPdfLibraryFile;
        return l;
    }
    using Entry = const TPdfLibrary* (*)();
    // What dlsym gives is an object pointer; the module's entry is a
    // function, which POSIX lets it stand for.
    void* symbol = dlsym(module, kPdfLibraryEntry);
    Entry entry = nullptr;
    static_assert(sizeof entry == sizeof symbol);
    std::memcpy(&entry, &symbol, sizeof entry);
    l.Library = entry ? entry() : nullptr;
    if (!l.Library) l.Error = std::string(kPdfLibraryFile) + ": no " + kPdfLibraryEntry;
    // Never closed: its code may be on a stack until the program ends.
    return l;
}

}  // namespace

const TPdfLibrary* PdfLibrary(QString* error) {
    static const TLoaded loaded = Load();
    if (!loaded.Library && error)
        *error =
            QCoreApplication::translate("PdfRecordText", "не загружается модуль чтения PDF: %1")
                .arg(QString::fromLocal8Bit(loaded.Error.c_str()));
    return loaded.Library;
}
