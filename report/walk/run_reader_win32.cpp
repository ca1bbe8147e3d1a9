// On Windows each file is opened by its whole path, in the extended form the walk made.

#include "report/walk/run_reader.h"

RunReader::RunReader(bool withStamps, bool withHeads)
    : m_withStamps(withStamps), m_head(withHeads ? std::make_unique<ImageHead>() : nullptr) {}
RunReader::~RunReader() = default;

ImageFileResult RunReader::Read(const FoundFile& file, const std::shared_ptr<const NativePath>&) {
    return ReadImageFile(file.native, m_head.get());
}
