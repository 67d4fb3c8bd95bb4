#include <string>
#include <string_view>

#include "generator/Generators.h"
#include "generator/TemplatePrinter.h"

namespace tablesmith {
namespace {

// Stores every field's edit box into prg_db[<record>]: the first field gets
// the record number itself (as text when the member is a String), the others
// their box's text converted to the member's type. A field of any other type
// is not stored. A change keeps a Float whose box text the user left alone.
void WriteStoreFields(TemplatePrinter& out, const FieldList& fields, std::string_view record) {
  auto recordVariable = out.WithVars({{"RECORD", record}});
  const bool changing = record == "current_record";
  for (const auto& field : fields) {
    auto f = out.WithField(field);
    if (&field == &fields.front()) {
      if (ValueKindOf(field) == ValueKind::String) {
        out.Line(
            "                        {{PROGRAMPREFIX}}db[{{PROGRAMPREFIX}}{{RECORD}}]."
            "{{FIELDNAME}} = Str({{PROGRAMPREFIX}}{{RECORD}})");
      } else {
        out.Line(
            "                        {{PROGRAMPREFIX}}db[{{PROGRAMPREFIX}}{{RECORD}}]."
            "{{FIELDNAME}} = {{PROGRAMPREFIX}}{{RECORD}}");
      }
    } else if (changing && ValueKindOf(field) == ValueKind::Float) {
      // The box was filled through Str (with the field's decimals), whose text
      // does not give every value back: a value is stored again only when the
      // user changed its text.
      out.Line(
          "                        If GetEditBoxText({{FORMPREFIX}}{{FIELDNAME}}_edit_ID) <> "
          "Str({{PROGRAMPREFIX}}db[{{PROGRAMPREFIX}}{{RECORD}}].{{FIELDNAME}}"
          "{{DECIMALS_ARGUMENT}}) Then "
          "{{PROGRAMPREFIX}}db[{{PROGRAMPREFIX}}{{RECORD}}].{{FIELDNAME}} = "
          "valfloat(GetEditBoxText({{FORMPREFIX}}{{FIELDNAME}}_edit_ID))");
    } else if (HasKnownType(field)) {
      out.Line(
          "                        {{PROGRAMPREFIX}}db[{{PROGRAMPREFIX}}{{RECORD}}]."
          "{{FIELDNAME}} = {{PARSE}}GetEditBoxText({{FORMPREFIX}}{{FIELDNAME}}_edit_ID)"
          "{{PARSE_END}}");
    }
  }
}

// The Cancel button's action: the form closes (an insert gives its record slot back).
void WriteCancelAction(TemplatePrinter& out) {
  out.Line("                        {{FORMPREFIX}}cleanup()");
  // Only an insert reserved a record slot; a cancelled change keeps the count.
  out.Line("                        If {{PROGRAMPREFIX}}formstat = 0");
  out.Line(
      "                            {{PROGRAMPREFIX}}total_records = "
      "{{PROGRAMPREFIX}}total_records - 1");
  out.Line("                        EndIF");
  out.Line("                        {{PROGRAMPREFIX}}State = 0");
}

// The OK button's action: the edit boxes go into the new or the current record, which is saved.
void WriteOkAction(TemplatePrinter& out, const FieldList& fields) {
  out.Line("                    If {{PROGRAMPREFIX}}formstat = 0 // insert");
  out.Line("                        //message(\"insert new\")");
  WriteStoreFields(out, fields, "total_records");
  out.Line("                        {{LISTPREFIX}}SaveToFile()");
  out.Line("                        {{LISTPREFIX}}loadfile()", Blanks{24});
  out.Line("                        {{PROGRAMPREFIX}}State = 0");
  out.Line("                        {{FORMPREFIX}}cleanup()");
  out.Line("                        {{PROGRAMPREFIX}}State = 0");
  out.Line("                    ElseIf {{PROGRAMPREFIX}}formstat= 1 // change");
  WriteStoreFields(out, fields, "current_record");
  out.Line("                        {{LISTPREFIX}}SaveToFile()");
  out.Line("                        {{LISTPREFIX}}loadfile()");
  out.Line("                        {{FORMPREFIX}}cleanup()");
  out.Line("                        {{PROGRAMPREFIX}}State = 0");
  out.Line("                    EndIF");
}

// form_input(): Cancel closes the form (an insert gives its record slot back);
// OK stores the edit boxes into the new or the current record and saves. With
// the keyboard option, when the pointer was not pressed, Escape is Cancel,
// Enter OK, and Tab (Shift+Tab) moves the focus to the next (the previous)
// edit box; the buttons and keys call the same functions.
void WriteFormInput(TemplatePrinter& out, const FieldList& fields, bool keyboard) {
  out.Line("function {{FORMPREFIX}}input()");
  out.Line(Blanks{4});
  out.Line("        If GetPointerPressed()=1");
  out.Line("               If {{PROGRAMPREFIX}}spritehit = {{FORMPREFIX}}cancelbtn_img_ID");
  if (keyboard) {
    out.Line("                        {{FORMPREFIX}}cancel()");
  } else {
    WriteCancelAction(out);
  }
  out.Line("               ElseIf {{PROGRAMPREFIX}}spritehit = {{FORMPREFIX}}okbtn_img_ID");
  if (keyboard) {
    out.Line("                    {{FORMPREFIX}}ok()");
  } else {
    WriteOkAction(out, fields);
  }
  out.Line("                EndIF");
  if (keyboard) {
    out.Line("            ElseIf GetRawKeyPressed(KEY_ESCAPE)");
    out.Line("                {{FORMPREFIX}}cancel()");
    out.Line("            ElseIf GetRawKeyPressed(KEY_ENTER)");
    out.Line("                {{FORMPREFIX}}ok()");
    if (!fields.empty()) {
      out.Line("            ElseIf GetRawKeyPressed(KEY_TAB)");
      out.Line("                {{FORMPREFIX}}nextfocus(GetRawKeyState(KEY_SHIFT))");
    }
  }
  out.Line("            EndIF");
  out.Line(Blanks{4});
  out.Line("endfunction");
}

// With the keyboard option: the buttons' actions as functions that a button
// and its key call, written from the lines of the pointer's chain moved left.
void WriteFormActions(TemplatePrinter& out, const FieldList& fields) {
  out.EmptyLine();
  {
    auto dedented = out.Dedented(20);
    out.Line("                    function {{FORMPREFIX}}cancel()");
    WriteCancelAction(out);
    out.Line("                    endfunction");
  }
  out.EmptyLine();
  auto dedented = out.Dedented(16);
  out.Line("                function {{FORMPREFIX}}ok()");
  WriteOkAction(out, fields);
  out.Line("                endfunction");
}

// With the keyboard option: form_nextfocus(back) gives the focus to the edit
// box after the focused one in field order (back 1: before it), round from the
// last to the first; with none focused, to the first (back 1: the last).
void WriteFormNextFocus(TemplatePrinter& out, const FieldList& fields) {
  const std::string count = std::to_string(fields.size());
  auto boxes = out.WithVars({{"BOXES", count}});
  out.EmptyLine();
  out.Line("function {{FORMPREFIX}}nextfocus(back)");
  out.Line("    focused = 0");
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::string place = std::to_string(i + 1);
    auto f = out.WithField(fields[i]);
    auto p = out.WithVars({{"PLACE", place}});
    out.Line(
        "    If GetEditBoxHasFocus({{FORMPREFIX}}{{FIELDNAME}}_edit_ID) Then focused = {{PLACE}}");
  }
  out.Line("    If back = 1");
  out.Line("        focused = focused - 1");
  out.Line("        If focused < 1 Then focused = {{BOXES}}");
  out.Line("        Else");
  out.Line("        focused = focused + 1");
  out.Line("        If focused > {{BOXES}} Then focused = 1");
  out.Line("    EndIF");
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::string place = std::to_string(i + 1);
    auto f = out.WithField(fields[i]);
    auto p = out.WithVars({{"PLACE", place}});
    out.Line(
        "    If focused = {{PLACE}} Then SetEditBoxFocus({{FORMPREFIX}}{{FIELDNAME}}_edit_ID,1)");
  }
  out.Line("endfunction");
}

}  // namespace

// The form input include: form_input() answers a press on the form's Cancel
// button (close the form, back to the list) and on its OK button (store the
// edit boxes into the record, save, reload, back to the list).
void WriteFormInputInc(const ProjectSettings& settings, const FieldList& fields,
                       LineWriter& writer) {
  WriteHeaderComment(writer);
  TemplatePrinter out(writer, settings);
  const bool keyboard = settings.KEYBOARD != 0;
  WriteFormInput(out, fields, keyboard);
  if (keyboard) {
    WriteFormActions(out, fields);
    if (!fields.empty()) WriteFormNextFocus(out, fields);
  }
}

}  // namespace tablesmith
