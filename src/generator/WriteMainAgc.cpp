/*
 * Writes the generated program's main source as fixed AGK lines: window set-up, one include per
 * generated source, the list view's start-up calls and a frame loop that hands input on according
 * to the program's State value. The edition check is the only branch, and it only picks which
 * startup file is included; the field list is ignored.
 */
#include "generator/Generators.h"
#include "generator/TemplatePrinter.h"

namespace tablesmith {

// main.agc: window set-up, the includes of every generated source, the start
// of the program and the frame loop that hands input to the active view.
void WriteMainAgc(const ProjectSettings& settings, const FieldList&, LineWriter& writer) {
  WriteHeaderComment(writer);
  TemplatePrinter out(writer, settings);

  out.Line("SetErrorMode(2)");
  out.Line("SetWindowTitle( \"{{FHEADER}}\" )");
  out.Line("SetWindowSize( 1280, 720, 0 )");
  out.Line("SetWindowAllowResize( 1 )");
  // The virtual resolution equals the window size, so the 1280 by 720 coordinates used by the
  // generated views map one to one onto the window.
  out.Line("SetVirtualResolution( 1280, 720 )");
  out.Line("SetOrientationAllowed( 1, 1, 1, 1 )");
  out.Line("SetSyncRate( 30, 0 )");
  out.Line("SetScissor( 0,0,0,0 )");
  out.Line("UseNewDefaultFonts( 1 )");
  out.EmptyLine();

  out.Line("#Include \"constants.inc\"");
  out.Line("#Include \"{{PROGRAMPREFIX}}globals.inc\"");
  out.Line("#Include \"{{PROGRAMPREFIX}}fileutils.inc\"");
  // The studio edition includes startup.scene and every other edition includes startup.inc, the
  // same choice the project file makes for its entry 9.
  if (IsEdition(settings, kAgkStudio)) {
    out.Line("#Include \"startup.scene\"");
  } else {
    out.Line("#Include \"startup.inc\"");
  }
  out.Line("#Include \"{{LISTPREFIX}}.inc\"");
  out.Line("#Include \"{{LISTPREFIX}}input.inc\"");
  out.Line("#Include \"{{FORMPREFIX}}.inc\"");
  out.Line("#Include \"{{FORMPREFIX}}input.inc\"");
  out.Line("#include \"{{MESSAGEPREFIX}}.inc\"");
  out.Line("#include \"{{MESSAGEPREFIX}}input.inc\"");
  out.EmptyLine();

  out.Line("startup_setup()");
  out.EmptyLine();
  // The order matters: the list reads the data file, then initialises, then loads, all before the
  // first frame.
  out.Line(" {{LISTPREFIX}}loadfile()");
  out.Line(" {{LISTPREFIX}}init()");
  out.Line(" {{LISTPREFIX}}load()");
  out.EmptyLine();
  out.Line("SetPrintSize(25)");
  out.EmptyLine();

  out.Line("Do");
  out.Line(Blanks{4});
  // The sprite under the pointer is computed once per frame into a global, and the input functions
  // compare against it.
  out.Line("    {{PROGRAMPREFIX}}spritehit=GetSpriteHit(GetPointerX(),GetPointerY())");
  out.EmptyLine();
  // The states are 0 list, 1 form, 2 popup and 99 leaves the loop; any other value only syncs.
  out.Line("    if {{PROGRAMPREFIX}}State=0  // list");
  out.Line("         {{LISTPREFIX}}input()");
  out.Line("    elseif {{PROGRAMPREFIX}}State = 1  // form");
  out.Line("         {{FORMPREFIX}}input()");
  out.Line("    elseif {{PROGRAMPREFIX}}State = 2  // popup messages");
  out.Line("         {{MESSAGEPREFIX}}input()");
  out.Line("    elseif {{PROGRAMPREFIX}}State = 99 // popup messages");
  out.Line("        exit");
  out.Line("    endif");
  out.Line(Blanks{4});
  // Sync draws the frame each time round the loop.
  out.Line("    Sync()");
  out.Line("Loop");
  out.EmptyLine();
  out.EmptyLine();
}

}  // namespace tablesmith
