#pragma once
// The card-object classes a card file or the clipboard may name.

// Registers them (and thereby their ancestors) for reading; safe to call again.
void RegisterCardClasses();
