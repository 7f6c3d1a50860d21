#pragma once

class App;

// The check-holder cutting template: one page with a solid rectangle of the check's size at the
// printer's origin, a dotted slit across each corner (legs of half an inch), and below it the
// title, the printer's name, the instructions, the disclaimer and the version lines. Sizes in
// inches. Each check window prints it with its own rectangle.
namespace CheckHolder {

// Draws the template, prints the text block and ends the document. An error in the text block
// is reported there and the page still ends; an error before it (or in ending the document)
// throws the page away unprinted.
void PrintHolderTemplate(App& app, double width, double height);
// The text block, from 3.25 inches down; every line starts at the left edge.
void PrintHolderInstructions(App& app);

// The program's version as the page prints it.
constexpr int VersionMajor = 2;
constexpr int VersionMinor = 3;
constexpr int VersionRevision = 0;

}  // namespace CheckHolder
