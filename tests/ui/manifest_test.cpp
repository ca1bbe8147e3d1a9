// The application manifest in each of Tolvane's programs, read from the executable's
// resources by Windows' own activation-context calls, as the loader reads it at start.
#include "tests/ui/driver/program.h"
#include "tests/ui/driver/wide_text.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The programs under test: the calculator, and the report when the build has one.
std::vector<std::string> Programs() {
    // The calculator is in the list from the start, so the loops in the tests below run at least
    // once.
    std::vector<std::string> programs = {ui::TolvanePath()};
    const char* report = std::getenv("TOLVANE_REPORT_EXE");
    // An empty variable counts as an unset one, so no empty path gets into the list.
    if (report != nullptr && *report != '\0') {
        programs.push_back(ui::ToWindowsPath(report));
    }
    return programs;
}

constexpr wchar_t kSettings2005[] = L"http://schemas.microsoft.com/SMI/2005/WindowsSettings";
constexpr wchar_t kSettings2016[] = L"http://schemas.microsoft.com/SMI/2016/WindowsSettings";
constexpr wchar_t kSettings2019[] = L"http://schemas.microsoft.com/SMI/2019/WindowsSettings";

// Windows 10 and 11 as a manifest's supportedOS names them.
constexpr GUID kWindows10 = {
    0x8e0f7a12, 0xbfb3, 0x4fe8, {0xb9, 0xa5, 0x48, 0xfd, 0x50, 0xa1, 0x5a, 0x9a}};

// The activation context of an executable's own manifest (resource 1).
class ManifestOf {
public:
    // Failure doesn't throw: the object is still built, and Found() then answers false. Tests
    // assert Found() before they query anything.
    explicit ManifestOf(const std::string& program) {
        // request.lpSource points into this string, so it has to live until CreateActCtxW returns.
        const std::wstring path(program.begin(), program.end());
        ACTCTXW request{};
        request.cbSize = sizeof request;
        // Marks lpResourceName as filled in; Windows reads the optional fields of the request by
        // their flags.
        request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
        request.lpSource = path.c_str();
        request.lpResourceName = MAKEINTRESOURCEW(1);
        // Failure is reported as INVALID_HANDLE_VALUE, not as null, which is why Found() compares
        // with that value.
        m_context = CreateActCtxW(&request);
    }
    ~ManifestOf() {
        if (Found()) {
            ReleaseActCtx(m_context);
        }
    }
    // A copy would hold the same handle, and both destructors would release it.
    ManifestOf(const ManifestOf&) = delete;
    ManifestOf& operator=(const ManifestOf&) = delete;

    bool Found() const { return m_context != INVALID_HANDLE_VALUE; }

    // A windowsSettings value, or "<none>".
    std::string Setting(const wchar_t* nameSpace, const wchar_t* name) const {
        wchar_t value[256] = {};
        SIZE_T written = 0;
        if (!QueryActCtxSettingsW(0, m_context, nameSpace, name, value, 256, &written)) {
            return "<none>";
        }
        return ui::Utf8(value);
    }

    // Returns the raw information block, or an empty vector when the query fails. Strings in such
    // a block are pointers into the block itself, so the vector must outlive every use of them.
    std::vector<BYTE> Query(ULONG infoClass, const void* subInstance = nullptr) const {
        SIZE_T needed = 0;
        // This call is expected to fail for want of a buffer; it is made for the size it leaves in
        // needed, so its result is ignored.
        QueryActCtxW(0, m_context, const_cast<void*>(subInstance), infoClass, nullptr, 0, &needed);
        std::vector<BYTE> buffer(needed);
        if (needed == 0 || !QueryActCtxW(0, m_context, const_cast<void*>(subInstance), infoClass,
                                         buffer.data(), buffer.size(), &needed)) {
            buffer.clear();
        }
        return buffer;
    }

    // The identities of the assemblies it depends on.
    std::vector<std::string> Dependencies() const {
        std::vector<std::string> identities;
        const std::vector<BYTE> detail = Query(ActivationContextDetailedInformation);
        // Also catches the empty vector of a failed query, before the bytes are read as a
        // structure.
        if (detail.size() < sizeof(ACTIVATION_CONTEXT_DETAILED_INFORMATION)) {
            return identities;
        }
        const auto* info =
            reinterpret_cast<const ACTIVATION_CONTEXT_DETAILED_INFORMATION*>(detail.data());
        // Assembly 1 is the program itself.
        for (DWORD index = 2; index <= info->ulAssemblyCount; ++index) {
            // The sub-instance is a pointer to the assembly's number. With ulAssemblyCount at 3,
            // the loop asks for assemblies 2 and 3; with 1 it asks for none and the list stays
            // empty.
            const std::vector<BYTE> assembly =
                Query(AssemblyDetailedInformationInActivationContext, &index);
            if (assembly.size() >= sizeof(ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION)) {
                // The identity lies inside the assembly buffer, which dies at the end of this
                // pass, so it is converted to a string of its own here.
                identities.push_back(ui::Utf8(
                    reinterpret_cast<const ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION*>(
                        assembly.data())
                        ->lpAssemblyEncodedAssemblyIdentity));
            }
        }
        return identities;
    }

private:
    HANDLE m_context = INVALID_HANDLE_VALUE;
};

// Windows versions that know dpiAwareness use the first item of its list that they recognise, and
// ignore dpiAware. Older ones see only dpiAware, where "true/pm" asks for per-monitor awareness.
TEST(ManifestTest, DeclaresPerMonitorV2DpiAwarenessWithTheOlderDeclarationAsFallback) {
    for (const std::string& program : Programs()) {
        SCOPED_TRACE(program);
        const ManifestOf manifest(program);
        ASSERT_TRUE(manifest.Found()) << "no manifest resource Windows accepts";
        EXPECT_EQ(manifest.Setting(kSettings2016, L"dpiAwareness"), "PerMonitorV2, PerMonitor");
        EXPECT_EQ(manifest.Setting(kSettings2005, L"dpiAware"), "true/pm");
    }
}

TEST(ManifestTest, IsLongPathAwareAndKeepsTheSystemsAnsiCodePage) {
    for (const std::string& program : Programs()) {
        SCOPED_TRACE(program);
        const ManifestOf manifest(program);
        ASSERT_TRUE(manifest.Found());
        EXPECT_EQ(manifest.Setting(kSettings2016, L"longPathAware"), "true");
        // A UTF-8 code page would make pasted full-width digits read as 0.
        EXPECT_EQ(manifest.Setting(kSettings2019, L"activeCodePage"), "<none>");
    }
}

TEST(ManifestTest, SupportsWindows10And11AndRunsAsInvoker) {
    for (const std::string& program : Programs()) {
        SCOPED_TRACE(program);
        const ManifestOf manifest(program);
        ASSERT_TRUE(manifest.Found());

        const std::vector<BYTE> compatibility =
            manifest.Query(CompatibilityInformationInActivationContext);
        // The block starts with a DWORD counting the elements, and one GUID must follow: 4 + 16 =
        // 20 bytes at least.
        ASSERT_GE(compatibility.size(), sizeof(DWORD) + sizeof(GUID));
        EXPECT_GE(*reinterpret_cast<const DWORD*>(compatibility.data()), 1u);
        // The elements' layout differs between versions of Windows: look for the GUID.
        bool windows10 = false;
        // Tries every byte offset after the count. The bound keeps memcmp inside the buffer: with
        // 20 bytes, only offset 4 is tried.
        for (size_t at = sizeof(DWORD); at + sizeof(GUID) <= compatibility.size(); ++at) {
            windows10 =
                windows10 || std::memcmp(compatibility.data() + at, &kWindows10, sizeof(GUID)) == 0;
        }
        EXPECT_TRUE(windows10) << "no supportedOS entry for Windows 10 and 11";

        const std::vector<BYTE> runLevel = manifest.Query(RunlevelInformationInActivationContext);
        // This structure has a fixed size, so the sizes must be equal; an empty vector from a
        // failed query stops the test here.
        ASSERT_EQ(runLevel.size(), sizeof(ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION));
        const auto* level =
            reinterpret_cast<const ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION*>(runLevel.data());
        // As invoker means that the program starts with the rights of whoever launches it, without
        // asking for elevation.
        EXPECT_EQ(level->RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER);
        EXPECT_EQ(level->UiAccess, 0u);
    }
}

TEST(ManifestTest, DependsOnCommonControls6) {
    for (const std::string& program : Programs()) {
        SCOPED_TRACE(program);
        const ManifestOf manifest(program);
        ASSERT_TRUE(manifest.Found());
        bool commonControls6 = false;
        std::string seen;
        // Name and version must match within one identity; a different assembly of version 6
        // doesn't count. The dot after the 6 keeps a version such as 60.0 from matching.
        for (const std::string& identity : manifest.Dependencies()) {
            seen += identity + "; ";
            commonControls6 =
                commonControls6 ||
                (identity.find("Microsoft.Windows.Common-Controls") != std::string::npos &&
                 identity.find("version=\"6.") != std::string::npos);
        }
        EXPECT_TRUE(commonControls6) << "dependencies: " << seen;
    }
}

} // namespace
