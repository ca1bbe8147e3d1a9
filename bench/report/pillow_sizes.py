# Pillow's way of reading sizes, over the same files: Image.open(...).size on each file.
import os
import sys

from PIL import Image

read = 0
for folder, _, names in os.walk(sys.argv[1]):
    for name in names:
        try:
            with Image.open(os.path.join(folder, name)) as image:
                image.size
                read += 1
        except Exception:
            pass
print(read, "files read")
