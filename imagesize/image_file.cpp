/*
 * Tests a path's last four characters for .tga, folding only ASCII capitals, so the answer never
 * depends on the locale.
 */
#include "imagesize/image_file.h"

bool NameSaysTga(const NativePath& path) {
    if (path.size() < 4)
        return false;
    const NativeChar* end = path.data() + path.size();
    auto lower = [](NativeChar c) {
        return c >= 'A' && c <= 'Z' ? static_cast<NativeChar>(c + 32) : c;
    };
    return end[-4] == '.' && lower(end[-3]) == 't' && lower(end[-2]) == 'g' &&
           lower(end[-1]) == 'a';
}
