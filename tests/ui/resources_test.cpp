// What Tolvane.exe carries as resources, read from the file as Windows reads it.
#include "tests/ui/driver/program.h"
#include "tolvane_version.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Opens the calculator's executable as a data file and compares its menu string, icon images and
// version record with fixed expectations. The base fixture loads the module before each test and
// frees it afterwards, so pointers from Resource() are good only within a test. Icon data is read
// by laying packed structures over the resource bytes. The version tests build on the same fixture
// but read the record through the file's path into a buffer of their own, where every lookup then
// points.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_path = ui::TolvanePath();
        // Maps the file for its resources alone: none of its code runs and its imports aren't
        // loaded.
        m_module = LoadLibraryExA(m_path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(m_module, nullptr) << "cannot open " << m_path;
    }
    void TearDown() override {
        // GoogleTest calls TearDown even after a fatal failure in SetUp, so the module may be null
        // here.
        if (m_module != nullptr) {
            FreeLibrary(m_module);
        }
    }

    // Returns null when there is no such resource, and then leaves *size untouched. The pointer
    // leads into the loaded module: nothing is to be freed, and it ends with FreeLibrary.
    const BYTE* Resource(const char* type, int id, DWORD* size = nullptr) const {
        HRSRC found = FindResourceA(m_module, MAKEINTRESOURCEA(id), type);
        if (found == nullptr) {
            return nullptr;
        }
        if (size != nullptr) {
            *size = SizeofResource(m_module, found);
        }
        return static_cast<const BYTE*>(LockResource(LoadResource(m_module, found)));
    }

    std::string m_path;
    HMODULE m_module = nullptr;
};

TEST_F(ResourcesTest, String101IsTheAboutMenuItem) {
    char text[64] = {};
    // LoadStringA returns the number of characters copied, and 0 when the string doesn't exist.
    ASSERT_GT(LoadStringA(m_module, 101, text, sizeof text), 0);
    EXPECT_STREQ(text, "&About Tolvane...");
}

#pragma pack(push, 2)
// The two-byte packing matches the resource format: an entry takes 14 bytes, where default
// alignment would pad it to 16 and misplace the second image's entry.
struct IconDirectoryEntry {
    BYTE width;
    BYTE height;
    BYTE colourCount;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytesInResource;
    WORD id;
};
struct IconDirectory {
    WORD reserved;
    WORD type;
    WORD count;
    // Declared with one element, but the resource holds count of them one after another. Packing
    // puts the first at byte 6, right behind the three WORDs.
    IconDirectoryEntry entries[1];
};
#pragma pack(pop)

TEST_F(ResourcesTest, Icon128HoldsA32And16PixelImageOf16ColoursEach) {
    const auto* group = reinterpret_cast<const IconDirectory*>(Resource(RT_GROUP_ICON, 128));
    ASSERT_NE(group, nullptr) << "no icon group 128";
    ASSERT_EQ(group->type, 1) << "not an icon";
    ASSERT_EQ(group->count, 2);
    std::vector<int> sizes;
    for (int i = 0; i < group->count; ++i) {
        const IconDirectoryEntry& entry = group->entries[i];
        SCOPED_TRACE("image " + std::to_string(i));
        EXPECT_EQ(entry.width, entry.height);
        sizes.push_back(entry.width);
        // The group only lists the images; each one is an RT_ICON resource of its own, found by
        // the entry's id.
        const auto* image = reinterpret_cast<const BITMAPINFOHEADER*>(Resource(RT_ICON, entry.id));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->biWidth, entry.width);
        // An icon's bitmap stacks the colour rows and the mask rows, so a 32-pixel image states a
        // height of 64.
        EXPECT_EQ(image->biHeight, 2 * entry.height) << "colour and mask rows";
        EXPECT_EQ(image->biBitCount, 4) << "16 colours";
    }
    // Compares the order too: the 32-pixel image comes first.
    EXPECT_EQ(sizes, (std::vector<int>{32, 16}));

    // Windows can make an icon of each size from it.
    for (int size : {32, 16}) {
        // Loaded without LR_SHARED, so the icon belongs to the test and must be destroyed.
        HICON icon = static_cast<HICON>(
            LoadImageA(m_module, MAKEINTRESOURCEA(128), IMAGE_ICON, size, size, 0));
        EXPECT_NE(icon, nullptr) << size;
        if (icon != nullptr) {
            DestroyIcon(icon);
        }
    }
}

class VersionTest : public ResourcesTest {
protected:
    void SetUp() override {
        // Must come first, as it sets the m_path used below.
        ResourcesTest::SetUp();
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeA(m_path.c_str(), &ignored);
        ASSERT_GT(size, 0u) << "no version record";
        m_version.resize(size);
        ASSERT_TRUE(GetFileVersionInfoA(m_path.c_str(), 0, size, m_version.data()));
    }

    // Returns a pointer into m_version, or null when the path isn't in the record. Windows gives
    // length in characters for strings and in bytes for the other values.
    const void* Query(const std::string& path, UINT* length) {
        void* value = nullptr;
        if (!VerQueryValueA(m_version.data(), path.c_str(), &value, length)) {
            return nullptr;
        }
        return value;
    }

    std::vector<BYTE> m_version;
};

TEST_F(VersionTest, FixedPartNamesTheProjectsVersionOfAWindowsApplication) {
    UINT length = 0;
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(Query("\\", &length));
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    const DWORD high = (TOLVANE_VERSION_MAJOR << 16) | TOLVANE_VERSION_MINOR;
    const DWORD low = (TOLVANE_VERSION_PATCH << 16) | TOLVANE_VERSION_TWEAK;
    EXPECT_EQ(fixed->dwFileVersionMS, high);
    EXPECT_EQ(fixed->dwFileVersionLS, low);
    EXPECT_EQ(fixed->dwProductVersionMS, high);
    EXPECT_EQ(fixed->dwProductVersionLS, low);
    // Only flags that the mask declares valid count, so those are the ones that must be clear.
    EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask, 0u);
    EXPECT_EQ(fixed->dwFileOS, 4u) << "32-bit Windows";
    EXPECT_EQ(fixed->dwFileType, 1u) << "an application";

    const auto* translation =
        static_cast<const WORD*>(Query("\\VarFileInfo\\Translation", &length));
    ASSERT_NE(translation, nullptr);
    // One language and code page pair is two WORDs, 4 bytes. The same pair, in hexadecimal, names
    // the 040904B0 block that the string test reads.
    ASSERT_GE(length, 4u);
    EXPECT_EQ(translation[0], 0x0409) << "US English";
    EXPECT_EQ(translation[1], 0x04B0) << "Unicode";
}

TEST_F(VersionTest, StringsDescribeTheProgram) {
    const std::pair<const char*, const char*> strings[] = {
        {"CompanyName", ""},
        {"FileDescription", "Tolvane MFC Application"},
        {"FileVersion", TOLVANE_VERSION_COMMAS},
        {"InternalName", "Tolvane"},
        {"LegalTrademarks", ""},
        {"OriginalFilename", "Tolvane.EXE"},
        {"ProductName", "Tolvane Application"},
        {"ProductVersion", TOLVANE_VERSION_COMMAS},
    };
    for (const auto& [name, want] : strings) {
        UINT length = 0;
        const auto* value = static_cast<const char*>(
            Query(std::string("\\StringFileInfo\\040904B0\\") + name, &length));
        ASSERT_NE(value, nullptr) << name << " is missing";
        // The length may include the terminating NUL, so strnlen ends the text at the first NUL or
        // at length. A length of 0 gives an empty string without reading value.
        EXPECT_EQ(std::string(value, length > 0 ? strnlen(value, length) : 0), want) << name;
    }
}

} // namespace
