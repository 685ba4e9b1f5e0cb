#include "editor/tagtext/TagTextModule.h"

#include <climits>
#include <dlfcn.h>
#include <stdexcept>
#include <unistd.h>
#include <vector>

#ifndef KORVID_MODULE_DIR
#define KORVID_MODULE_DIR "lib/korvid"
#endif

TTagTextLoad LoadTagTextModule(const std::string& path) {
    TTagTextLoad load;
    auto failure = [&](const std::string& why) {
        load.Error = "cannot load the tag and text module: " + why;
        return load;
    };
    // RTLD_LOCAL: TagLib's and ICU's symbols stay the module's.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        // dlerror names the file and says why ("cannot open shared object
        // file: No such file or directory", an undefined symbol, ...).
        const char* error = dlerror();
        return failure(error ? error : path);
    }
    using TEntry = const TTagTextFunctions* (*)(unsigned);
    auto entry = reinterpret_cast<TEntry>(dlsym(module, KORVID_TAGTEXT_ENTRY));
    const TTagTextFunctions* functions = entry ? entry(TagTextAbi) : nullptr;
    if (!functions || functions->Size != sizeof(TTagTextFunctions)) {
        dlclose(module);
        return failure(path + (entry ? ": it is from another build of korvid"
                                     : ": it has no " KORVID_TAGTEXT_ENTRY));
    }
    load.Functions = functions;
    return load;
}

std::string InstalledTagTextModule() {
    char exe[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", exe, sizeof exe);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof exe) return {};
    const std::string program(exe, static_cast<std::size_t>(length));
    const std::size_t slash = program.rfind('/');
    if (slash == std::string::npos) return {};
    return program.substr(0, slash) + "/../" KORVID_MODULE_DIR "/" + TagTextModuleName;
}

namespace {

// The module where the program's own library search path has one (its run
// path, LD_LIBRARY_PATH, the system's folders), as the dynamic loader
// would find it for the program; empty when none has. Looked up here
// rather than by dlopen with the bare name, since a library that wraps
// dlopen (AddressSanitizer does) makes the search its own, without the
// program's run path.
std::string ModuleOnSearchPath() {
    void* program = dlopen(nullptr, RTLD_LAZY | RTLD_NOLOAD);
    if (!program) return {};
    Dl_serinfo size{};
    std::string found;
    if (dlinfo(program, RTLD_DI_SERINFOSIZE, &size) == 0 && size.dls_size >= sizeof(Dl_serinfo)) {
        std::vector<unsigned char> buffer(size.dls_size);
        auto* info = reinterpret_cast<Dl_serinfo*>(buffer.data());
        *info = size; // the sizes tell dlinfo how much room there is
        if (dlinfo(program, RTLD_DI_SERINFO, info) == 0)
            for (unsigned i = 0; i < info->dls_cnt && found.empty(); ++i) {
                const std::string path =
                    std::string(info->dls_serpath[i].dls_name) + "/" + TagTextModuleName;
                if (access(path.c_str(), F_OK) == 0) found = path;
            }
    }
    dlclose(program);
    return found;
}

TTagTextLoad LoadTheModule() {
    const std::string installed = InstalledTagTextModule();
    if (!installed.empty() && access(installed.c_str(), F_OK) == 0)
        return LoadTagTextModule(installed);
    if (const std::string onPath = ModuleOnSearchPath(); !onPath.empty())
        return LoadTagTextModule(onPath);
    TTagTextLoad load = LoadTagTextModule(TagTextModuleName);
    if (!load.Functions && !installed.empty()) load.Error += " (nor is there " + installed + ")";
    return load;
}

} // namespace

const TTagTextFunctions& TagTextModule() {
    // Loaded once for the whole process, by whichever thread asks first.
    static const TTagTextLoad load = LoadTheModule();
    if (!load.Functions) throw std::runtime_error(load.Error);
    return *load.Functions;
}
