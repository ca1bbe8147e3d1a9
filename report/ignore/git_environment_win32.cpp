#include "report/ignore/git_environment.h"

#include "report/text/wide_text.h"

#include <windows.h>

namespace {

std::optional<std::string> Variable(const wchar_t* name) {
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0)
        return std::nullopt;
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(name, value.data(), size);
    value.resize(length < size ? length : 0);
    return WideToUtf8(value);
}

} // namespace

GitEnvironment GitEnvironment::OfProcess() {
    std::optional<std::string> home = Variable(L"HOME");
    if (!home)
        home = Variable(L"USERPROFILE");
    return {home, Variable(L"XDG_CONFIG_HOME"), Variable(L"GIT_CONFIG_GLOBAL")};
}
