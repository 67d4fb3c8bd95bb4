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
      // The box was filled through Str, whose text does not give every value
      // back: a value is stored again only when the user changed its text.
      out.Line(
          "                        If GetEditBoxText({{FORMPREFIX}}{{FIELDNAME}}_edit_ID) <> "
          "Str({{PROGRAMPREFIX}}db[{{PROGRAMPREFIX}}{{RECORD}}].{{FIELDNAME}}) Then "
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

// form_input(): Cancel closes the form (an insert gives its record slot back);
// OK stores the edit boxes into the new or the current record and saves.
void WriteFormInput(TemplatePrinter& out, const FieldList& fields) {
  out.Line("function {{FORMPREFIX}}input()");
  out.Line(Blanks{4});
  out.Line("        If GetPointerPressed()=1");
  out.Line("               If {{PROGRAMPREFIX}}spritehit = {{FORMPREFIX}}cancelbtn_img_ID");
  out.Line("                        {{FORMPREFIX}}cleanup()");
  // Only an insert reserved a record slot; a cancelled change keeps the count.
  out.Line("                        If {{PROGRAMPREFIX}}formstat = 0");
  out.Line(
      "                            {{PROGRAMPREFIX}}total_records = "
      "{{PROGRAMPREFIX}}total_records - 1");
  out.Line("                        EndIF");
  out.Line("                        {{PROGRAMPREFIX}}State = 0");
  out.Line("               ElseIf {{PROGRAMPREFIX}}spritehit = {{FORMPREFIX}}okbtn_img_ID");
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
  out.Line("                EndIF");
  out.Line("            EndIF");
  out.Line(Blanks{4});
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
  WriteFormInput(out, fields);
}

}  // namespace tablesmith
