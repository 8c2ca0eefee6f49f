// The eight ready-made board looks of the Preset Grids page, as one table, and the small
// preview boards drawn from it (so a preview always shows its own look).
#pragma once

#include <cstdint>

namespace forms {
class ImageSurface;
}

namespace CNST {

inline constexpr int PresetLookCount = 8;
// The look the program starts with (SetDefaultLook writes exactly its values).
inline constexpr int DefaultPresetLook = 2;

struct BoardLook {
  int32_t colors[12];
  int32_t exposedTexture, unexposedTexture, boardTexture;
  bool cells3D;  // given, unknown and selected cells alike
  int32_t primaryGridThickness;
  bool primGrid3D;
  int32_t secondaryGridThickness;
  bool secGrid3D;
  int32_t ext3DBorderThickness;
};

const BoardLook& PresetLook(int look);
// Writes a look into the settings: colours, tiles, the five 3D switches and the three
// thicknesses. The margin width and the pencilmark settings are not part of a look.
void WriteBoardLook(const BoardLook& look);

// Where the preview painter puts its parts, for a picture of `size` pixels square.
struct PreviewGeometry {
  int32_t margin, rings;            // exterior margin and 3D border rings
  int32_t gridLeft, gridTop;        // the board area inside the border
  int32_t boxLine, cellLine, cell;  // thicknesses and the cell side
  int32_t CellLeft(int col) const;  // col, row 1..9
  int32_t CellTop(int row) const;
};
PreviewGeometry PreviewLayout(const BoardLook& look, int size);

// The board shown in every preview: the given digit of each cell (0 unknown), the
// pencilmarks of the unknown cells (bits 1..9), the selected cell and the two hi-lited cells.
int32_t PreviewGiven(int col, int row);
int32_t PreviewPencilmarks(int col, int row);
inline constexpr int PreviewSelectedCol = 5, PreviewSelectedRow = 5;

// Draws look n's preview into a picture of size x size pixels (129 for look 7, else 130).
int PreviewSize(int look);
void PaintLookPreview(forms::ImageSurface& picture, int look);

// The texture strip the previews use (the same tiles as the main window's).
forms::ImageSurface& PreviewTextures();
// Source row of tile t in a texture strip; a tile outside 0..12 is read as tile 0.
int32_t TileTop(int32_t tile);

}  // namespace CNST
