// stb_image, compiled once for the oracle test: an independent reader of the headers of
// PNG, JPEG, BMP, GIF, TGA, PSD, Radiance HDR and binary PNM files.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#include <stb/stb_image.h>
