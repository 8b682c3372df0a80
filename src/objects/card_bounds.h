#pragma once
// Where card objects may lie on their card.

class TGGraphicControl;

// Text that grows its object (fitting lines, a long caption) keeps it on the card:
// handles off the card are out of the pointer's reach. An object wider or taller
// than the card takes the card's width or height, and the object moves in until
// it lies on the card. Nothing happens off a card or while reading.
void KeepWithinCard(TGGraphicControl& object);
