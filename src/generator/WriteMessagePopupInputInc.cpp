#include "generator/Generators.h"
#include "generator/TemplatePrinter.h"

namespace tablesmith {

namespace {

// The Cancel button's action: popup and form close, back to the list.
void WriteCancelAction(TemplatePrinter& out) {
  out.Line("                {{MESSAGEPREFIX}}cleanup()");
  out.Line("                {{FORMPREFIX}}cleanup()");
  out.Line("                {{PROGRAMPREFIX}}state=0");
}

// The OK button's action: the selected record goes, the data file is saved.
void WriteOkAction(TemplatePrinter& out, const FieldList& fields) {
  // A record before the last: every later record moves down one place.
  out.Line(
      "                    if {{PROGRAMPREFIX}}current_record < {{PROGRAMPREFIX}}total_records");
  out.Line(
      "                            For i = {{PROGRAMPREFIX}}current_record To "
      "{{PROGRAMPREFIX}}total_records");
  // The first field is the record number: a moved record takes its new
  // position, so numbers stay unique after a delete.
  for (const auto& field : fields) {
    auto f = out.WithField(field);
    if (&field != &fields.front()) {
      out.Line(
          "                                {{PROGRAMPREFIX}}db[i].{{FIELDNAME}} = "
          "{{PROGRAMPREFIX}}db[i+1].{{FIELDNAME}}");
    } else if (ValueKindOf(field) == ValueKind::String) {
      out.Line("                                {{PROGRAMPREFIX}}db[i].{{FIELDNAME}} = Str(i)");
    } else {
      out.Line("                                {{PROGRAMPREFIX}}db[i].{{FIELDNAME}} = i");
    }
  }
  out.Line("                            Next i");
  out.Line("                            Dec {{PROGRAMPREFIX}}total_records");
  // The last record, the only one included: cleared and dropped.
  out.Line("                            Else");
  out.Line("                            // Dont delete the final record");
  out.Line("                                If {{PROGRAMPREFIX}}current_record > 0");
  for (const auto& field : fields) {
    if (!HasKnownType(field)) continue;  // the program keeps no value for it
    auto f = out.WithField(field);
    out.Line(
        "                                   "
        "{{PROGRAMPREFIX}}db[{{PROGRAMPREFIX}}total_records].{{FIELDNAME}} = {{EMPTY_VALUE}}");
  }
  out.Line("                                    //Shift back one record");
  out.Line("                                    Dec {{PROGRAMPREFIX}}current_record");
  out.Line("                                    Dec {{PROGRAMPREFIX}}total_records");
  out.Line("                                EndIF");
  out.EmptyLine();
  out.Line("                             endif");
  // Either way: save, reload, close popup and form, back to the list.
  out.Line("                            {{LISTPREFIX}}SaveToFile()");
  out.Line("                            {{LISTPREFIX}}loadfile()", Blanks{12});
  out.Line("                            {{MESSAGEPREFIX}}cleanup()");
  out.Line("                            {{FORMPREFIX}}cleanup()");
  out.Line("                            {{PROGRAMPREFIX}}state=0");
}

// With the keyboard option: the buttons' actions as functions that a button
// and its key call, written from the lines of the pointer's chain moved left.
void WriteActions(TemplatePrinter& out, const FieldList& fields) {
  {
    auto dedented = out.Dedented(12);
    out.Line("            function {{MESSAGEPREFIX}}cancel()");
    WriteCancelAction(out);
    out.Line("            endfunction");
  }
  out.EmptyLine();
  auto dedented = out.Dedented(16);
  out.Line("                function {{MESSAGEPREFIX}}ok()");
  WriteOkAction(out, fields);
  out.Line("                endfunction");
  out.EmptyLine();
}

}  // namespace

// The message popup input include: mespopup_input() answers a press on the
// popup's Cancel button (close popup and form, back to the list) and on its
// OK button (remove the selected record, save, reload, back to the list).
// With the keyboard option, when the pointer was not pressed, Escape is Cancel
// and Enter OK; the buttons and keys call the same functions.
void WriteMessagePopupInputInc(const ProjectSettings& settings, const FieldList& fields,
                               LineWriter& writer) {
  WriteHeaderComment(writer);
  TemplatePrinter out(writer, settings);
  const bool keyboard = settings.KEYBOARD != 0;

  out.Line("function {{MESSAGEPREFIX}}input()");
  out.Line(Blanks{4});
  out.Line("        If GetPointerPressed()=1");
  out.Line("            If {{PROGRAMPREFIX}}spritehit = {{MESSAGEPREFIX}}cancelbtn_img_ID");
  if (keyboard) {
    out.Line("                {{MESSAGEPREFIX}}cancel()");
  } else {
    WriteCancelAction(out);
  }
  out.Line("            elseif {{PROGRAMPREFIX}}spritehit = {{MESSAGEPREFIX}}okbtn_img_ID",
           Blanks{4});
  if (keyboard) {
    out.Line("                    {{MESSAGEPREFIX}}ok()");
  } else {
    WriteOkAction(out, fields);
  }
  out.Line("                    endif");
  if (keyboard) {
    out.Line("        elseif GetRawKeyPressed(KEY_ESCAPE)");
    out.Line("            {{MESSAGEPREFIX}}cancel()");
    out.Line("        elseif GetRawKeyPressed(KEY_ENTER)");
    out.Line("            {{MESSAGEPREFIX}}ok()");
  }
  out.Line("        endif");
  out.Line(Blanks{4});
  out.Line("endfunction");
  out.EmptyLine();
  if (keyboard) WriteActions(out, fields);
}

}  // namespace tablesmith
