// Borland's BGI graphics kit, the part of it the VGA view uses, over the
// graphics adapter. Coordinates are pixels (x, y) from 0, y downwards.
#pragma once

// Drivers and modes as detectgraph reports them.
constexpr int VGA = 9;
constexpr int VGAHI = 2;  // 640 x 480, 16 colours

// Fill patterns.
constexpr int EMPTY_FILL = 0;  // the background colour
constexpr int SOLID_FILL = 1;  // the fill colour

// The EGA/VGA driver linked into the program.
extern const int EGAVGA_driver;

int registerbgidriver(const int& driver);
void detectgraph(int* graphdriver, int* graphmode);
// Starts graphics in the detected mode with default settings: colour 15,
// solid fill in colour 15, 8 x 8 text placed by its top-left corner, solid
// one-pixel lines. The path is not used: the driver is linked in.
void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver);
void setgraphmode(int mode);
void setbkcolor(int colour);
void setcolor(int colour);
void setfillstyle(int pattern, int colour);
// Fills the polygon of numpoints (x, y) pairs with the fill style and draws
// its outline in the current colour.
void fillpoly(int numpoints, const int* polypoints);
void rectangle(int left, int top, int right, int bottom);
// 8 x 8 text in the current colour, its top-left corner at (x, y).
void outtextxy(int x, int y, const char* text);
void cleardevice();
void closegraph();
