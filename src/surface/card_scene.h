#pragma once
// Painting the card: the white sheet with its art, outline and grid, then the
// objects back to front, each clipped to its bounds, and over everything the
// selection markers. The panel shows it on screen; `quillet render` writes it to
// a picture file.
#include <QImage>

class TGBasePanel;

// Paints the panel's card into target, which takes the panel's size.
void PaintCardScene(const TGBasePanel& panel, QImage& target, bool withMarkers);
// The card as the designer shows it, without selection markers.
QImage RenderCard(const TGBasePanel& panel);
