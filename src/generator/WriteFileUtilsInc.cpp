#include <string>
#include <string_view>

#include "generator/Generators.h"
#include "generator/ListRow.h"
#include "generator/TemplatePrinter.h"
#include "model/FieldOptions.h"

namespace tablesmith {
namespace {

// The members that a list row shows after the record number, each as AGK
// text, joined by a blank; a Float with DECIMALS shows that many.
std::string ShownMembers(const ProjectSettings& settings, const FieldList& fields) {
  std::string shown;
  for (std::size_t i : ListRowMembers(fields)) {
    const FieldDefinition& field = fields[i];
    const std::string member = settings.PROGRAMPREFIX + "db[i]." + field.FIELDNAME;
    if (!shown.empty()) shown += "+\" \"";
    const std::optional<int> decimals = ShownDecimals(field);
    const std::string argument = decimals ? "," + std::to_string(*decimals) : "";
    shown +=
        ValueKindOf(field) == ValueKind::String ? "+" + member : "+Str(" + member + argument + ")";
  }
  return shown;
}

// loadfile: reads the count and the records, and builds one list entry per record.
void WriteLoadFile(TemplatePrinter& out, const ProjectSettings& settings, const FieldList& fields) {
  out.Line("Function {{LISTPREFIX}}loadfile()");
  out.Line(Blanks{4});
  out.Line("        If GetFileExists({{PROGRAMPREFIX}}readfile)");
  out.Line("            OpenToRead(1,{{PROGRAMPREFIX}}readfile)");
  out.Line("            {{PROGRAMPREFIX}}total_records=ReadInteger(1)");
  out.Line("            For i = 1 To {{PROGRAMPREFIX}}total_records ///max_records");
  out.Line(Blanks{1});
  for (const auto& field : fields) {
    if (!HasKnownType(field)) continue;  // the program keeps no value for it
    auto f = out.WithField(field);
    out.Line("                {{PROGRAMPREFIX}}db[i].{{FIELDNAME}} = {{READ}}(1)");
  }
  out.Line("                {{PROGRAMPREFIX}}listq[i].id = i");
  out.Line("           // need to change this in wizard");
  out.Line("           // Know this is still a bug if the fir 3 fields is not, id, name, surname");
  // The row text names the members name and surname; a table without both as
  // String members shows its first two members after the key instead, since
  // the compiler rejects a member that the record type does not have.
  if (ListRowShowsNameAndSurname(fields)) {
    out.Line(
        "                {{PROGRAMPREFIX}}listq[i].cline = Str({{PROGRAMPREFIX}}listq[i].id)"
        "+\": \"+{{PROGRAMPREFIX}}db[i].name+\" \"+{{PROGRAMPREFIX}}db[i].surname+\": \"");
  } else {
    auto shown = out.WithVars({{"SHOWN", ShownMembers(settings, fields)}});
    out.Line(
        "                {{PROGRAMPREFIX}}listq[i].cline = Str({{PROGRAMPREFIX}}listq[i].id)"
        "+\": \"{{SHOWN}}+\": \"");
  }
  out.Line("           // need to change this");
  out.Line("            Next i");
  // The entry after the last record is cleared, so that no row past the end
  // keeps the text or id of a record deleted since the last load.
  out.Line("            {{PROGRAMPREFIX}}listq[{{PROGRAMPREFIX}}total_records+1].id = 0");
  out.Line("            {{PROGRAMPREFIX}}listq[{{PROGRAMPREFIX}}total_records+1].cline = \"\"");
  out.Line("            CloseFile(1)");
  out.Line("            //{{LISTPREFIX}}getrecords()");
  out.Line("        Else");
  out.Line("            total_records = 1000");
  out.Line("            {{LISTPREFIX}}createfile()");
  out.Line("        EndIF");
  out.Line(Blanks{4});
  out.Line("EndFunction");
  out.EmptyLine();
}

// SaveToFile: rewrites the whole data file from the record array.
void WriteSaveToFile(TemplatePrinter& out, const FieldList& fields) {
  out.Line("Function {{LISTPREFIX}}SaveToFile()");
  out.Line(Blanks{4});
  out.Line("    OpenToWrite(1,{{PROGRAMPREFIX}}readfile,0)");
  out.Line("    WriteInteger(1,{{PROGRAMPREFIX}}total_records)");
  out.Line("    For i=1 To {{PROGRAMPREFIX}}total_records");
  out.Line(Blanks{2});
  for (const auto& field : fields) {
    if (!HasKnownType(field)) continue;
    auto f = out.WithField(field);
    out.Line("                {{WRITE}}(1,{{PROGRAMPREFIX}}db[i].{{FIELDNAME}})");
  }
  out.Line("    Next i");
  out.Line("    CloseFile(1)");
  out.Line("    {{LISTPREFIX}}loadfile()");
  out.Line("    {{LISTPREFIX}}getrecords()");
  out.Line(Blanks{4});
  out.Line("EndFunction");
  out.EmptyLine();
}

// createfile: a demonstration file of 30 records.
void WriteCreateFile(TemplatePrinter& out, const FieldList& fields) {
  out.Line("Function {{LISTPREFIX}}createfile()");
  out.Line("    OpenToWrite(1,{{PROGRAMPREFIX}}readfile)");
  // Nothing is selected until the user presses a row.
  out.Line("    {{PROGRAMPREFIX}}current_record = 0");
  out.Line("    {{PROGRAMPREFIX}}total_records = 30");
  out.Line("    WriteInteger (1,30)");
  out.Line("    For i  = 1 To 30");
  for (const auto& field : fields) {
    if (!HasKnownType(field)) continue;
    auto f = out.WithField(field);
    out.Line("                {{WRITE}}(1,{{DEMO_VALUE}})");
  }
  out.Line("    Next i");
  out.Line("    CloseFile(1)");
  out.Line("    {{LISTPREFIX}}loadfile()");
  out.Line("endfunction");
  out.EmptyLine();
  out.EmptyLine();
  out.EmptyLine();
}

// getrecords: one text object per visible row, from the scroll position on. With the
// keyboard option the selected record's row is shown selected again.
void WriteGetRecords(TemplatePrinter& out, bool keyboard) {
  out.Line("Function {{LISTPREFIX}}getrecords()");
  out.Line(Blanks{4});
  out.Line("        For a = 1 To {{PROGRAMPREFIX}}maxrec");
  out.Line("            If GetTextExists(a) Then DeleteText(a)");
  out.Line("        Next a");
  out.Line(Blanks{8});
  out.Line("        For a = 1 To {{LISTPREFIX}}tmpLen");
  out.Line("            {{LISTPREFIX}}tmp[a].qnum=0");
  out.Line("            {{LISTPREFIX}}tmp[a].cqnum=0");
  out.Line("        Next");
  out.Line(Blanks{8});
  // Back onto the records: a delete may have left the list past its last
  // page, and with every record on one page the list starts at record 1.
  out.Line(
      "        If {{PROGRAMPREFIX}}scroll > {{PROGRAMPREFIX}}total_records - "
      "{{PROGRAMPREFIX}}maxrec + 1 Then {{PROGRAMPREFIX}}scroll = "
      "{{PROGRAMPREFIX}}total_records - {{PROGRAMPREFIX}}maxrec + 1");
  out.Line("        If {{PROGRAMPREFIX}}scroll < 1 Then {{PROGRAMPREFIX}}scroll = 1");
  out.Line("        c = 1");
  out.Line("        yl = GetSpriteY({{LISTPREFIX}}winbg_img_id)");
  out.Line(
      "        For i={{PROGRAMPREFIX}}scroll To "
      "{{PROGRAMPREFIX}}scroll + {{PROGRAMPREFIX}}maxrec - 1");
  out.Line("            {{LISTPREFIX}}tmp[c].qnum=c");
  out.Line("            {{LISTPREFIX}}tmp[c].cqnum={{PROGRAMPREFIX}}listq[i].id");
  out.Line("            CreateText(c,{{PROGRAMPREFIX}}listq[i].cline)");
  out.Line("            SetTextPosition(c,GetSpriteX({{LISTPREFIX}}winbg_img_id)+10,yl)");
  out.Line("            SetTextColor(c,0,0,0,255)");
  out.Line("            SetTextSize(c,{{PROGRAMPREFIX}}textsize)");
  out.Line("            yl=yl+{{PROGRAMPREFIX}}textsize");
  out.Line("            c=c+1");
  out.Line("        Next i");
  if (keyboard) out.Line("        {{LISTPREFIX}}showselection()");
  out.Line("EndFunction");
  out.EmptyLine();
  out.EmptyLine();
  out.EmptyLine();
}

}  // namespace

// The file utilities include: loading and saving the data file of records
// (one value per field, in field order, after the record count), writing a
// demonstration file when none exists, and building the visible list rows.
void WriteFileUtilsInc(const ProjectSettings& settings, const FieldList& fields,
                       LineWriter& writer) {
  WriteHeaderComment(writer);
  TemplatePrinter out(writer, settings);
  out.Line("//Global x As Integer");
  out.EmptyLine();
  WriteLoadFile(out, settings, fields);
  WriteSaveToFile(out, fields);
  WriteCreateFile(out, fields);
  WriteGetRecords(out, settings.KEYBOARD != 0);
}

}  // namespace tablesmith
