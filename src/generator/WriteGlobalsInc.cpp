/*
 * Writes the AGK globals include: every type, constant and global that the other generated
 * includes share. Four sections are written in a fixed order: program data and state, list view,
 * record form, then message popup. Placeholders come from the settings through one
 * TemplatePrinter, and per-field lines come through WithField. The names declared here are the
 * ones the other writers emit, such as db, listq, tmp, formstat, State, scroll, total_records,
 * current_record, maxrec and each field's _edit_ID and _txt_ID. Renaming one here requires the
 * same change in those writers.
 */
#include <string>

#include "generator/GeneratedProgram.h"
#include "generator/Generators.h"
#include "generator/TemplatePrinter.h"

namespace tablesmith {
namespace {

// Program globals and the record type, one member per field; the record arrays end at
// kRecordArrayBound.
void WriteProgramGlobals(TemplatePrinter& out, const FieldList& fields) {
  // kRecordArrayBound sizes db through the max_records constant and sizes listq directly. An AGK
  // array declared [n] holds indices 0 to n, and records are used from index 1. loadfile also
  // clears listq[total_records+1], so that entry must lie within the bound.
  const std::string recordBound = std::to_string(kRecordArrayBound);
  auto bound = out.WithVars({{"BOUND", recordBound}});
  out.Line("//program", Blanks{1});
  out.EmptyLine();
  // readfile is the data file name that loadfile, SaveToFile and createfile open, and it is taken
  // from the TABLENAME setting.
  out.Line("Global {{PROGRAMPREFIX}}readfile As String = \"{{TABLENAME}}\"");
  out.Line("#Constant {{PROGRAMPREFIX}}max_records = {{BOUND}}");
  out.EmptyLine();
  // Every field gets a member, in field order. The file functions, by contrast, skip any field
  // without a known type when reading and writing.
  out.Line("Type {{PROGRAMPREFIX}}Table");
  for (const auto& field : fields) {
    auto f = out.WithField(field);
    out.Line("    {{FIELDNAME}} as {{FIELDTYPE}}", Blanks{1});
  }
  out.Line("EndType");
  out.EmptyLine();
  out.Line("Global {{PROGRAMPREFIX}}db As {{PROGRAMPREFIX}}Table[{{PROGRAMPREFIX}}max_records]");
  out.EmptyLine();
  out.Line("//qeues for calcs and parsing");
  out.EmptyLine();
  // For each visible row c, getrecords stores c in tmp[c].qnum and that row's record id in cqnum.
  // It clears entries 1 to tmpLen, and maxrec must not exceed 50 for every row's entry to exist.
  out.Line("Type {{PROGRAMPREFIX}}nqueue");
  out.Line("    qnum As Integer");
  out.Line("    cqnum As Integer");
  out.Line("EndType");
  out.EmptyLine();
  out.Line("Global {{LISTPREFIX}}tmp As {{PROGRAMPREFIX}}nqueue[50]");
  out.Line("Global {{LISTPREFIX}}tmpLen = 50");
  out.EmptyLine();
  // listq holds one entry per record: the id and the row text cline that loadfile builds.
  out.Line("Type {{PROGRAMPREFIX}}Checked");
  out.Line("    id As Integer");
  out.Line("    cline As String");
  out.Line("EndType");
  out.EmptyLine();
  out.Line("Global {{PROGRAMPREFIX}}listq As {{PROGRAMPREFIX}}Checked[{{BOUND}}]");
  out.EmptyLine();
  out.EmptyLine();
  // formstat picks the form's header text and decides what OK stores and whether Cancel gives a
  // record slot back.
  out.Line("Global {{PROGRAMPREFIX}}formstat As Integer // 0-insert, 1 change 2 delete", Blanks{1});
  // The escaped quote leaves the AGK string ending in a backslash, so the theme acts as a folder
  // prefix: theme blue gives blue\borderf.png.
  out.Line("Global {{PROGRAMPREFIX}}theme As String = \"{{THEME}}\\\"", Blanks{1});
  out.Line(
      "Global {{PROGRAMPREFIX}}percentPixel As Integer = 1 "
      "// 0 - use percentage of window size 1 use pixel",
      Blanks{1});
  out.Line("Global {{PROGRAMPREFIX}}percentw As Float = 4.0");
  out.Line("Global {{PROGRAMPREFIX}}percenth As Float = 10  // not used yet");
  out.Line("Global {{PROGRAMPREFIX}}spritehit As Integer");
  // The form's OK and Cancel actions set this state back to 0, which returns the program to the
  // list.
  out.Line(
      "Global {{PROGRAMPREFIX}}state as integer = 0  "
      "//windows state = 0 - list, 1, form, 2 message");
  out.Line("Global {{PROGRAMPREFIX}}topb As Float", Blanks{1});
  out.Line("Global {{PROGRAMPREFIX}}bottomT As Float", Blanks{1});
  out.Line("Global {{PROGRAMPREFIX}}tbdiff As Float", Blanks{1});
  out.Line("Global {{PROGRAMPREFIX}}lp As Float");
  out.Line("Global {{PROGRAMPREFIX}}newy As Float", Blanks{2});
  out.Line("Global {{PROGRAMPREFIX}}thumbheight As Float", Blanks{1});
  out.Line("global {{PROGRAMPREFIX}}cc as float");
  // textsize sets the height of each list row and the size of each label; the header text is 4
  // larger.
  out.Line("Global {{PROGRAMPREFIX}}textsize As Integer =  {{TEXTSOZE}}");
  out.Line("Global {{PROGRAMPREFIX}}scrollbarwidth As integer = {{SCROLLBARWIDTH}}");
  // scroll is the first record shown in the list. getrecords clamps it to the range 1 to
  // total_records - maxrec + 1 and then shows maxrec rows from it.
  out.Line("Global {{PROGRAMPREFIX}}scroll As Float  = 1", Blanks{1});
  // An insert stores into db[total_records] and a change into db[current_record]; createfile
  // resets current_record to 0.
  out.Line("global {{PROGRAMPREFIX}}total_records as integer");
  out.Line("global {{PROGRAMPREFIX}}current_record as integer");
  out.Line("global {{PROGRAMPREFIX}}maxrec as integer = {{LISTMAXRECORDS}}");
  out.EmptyLine();
}

// List view globals.
void WriteListGlobals(TemplatePrinter& out) {
  out.Line("// list globals");
  out.EmptyLine();
  // getrecords positions the list's row texts from the background sprite winbg_img_id declared
  // below.
  out.Line("global {{LISTPREFIX}}X as integer = {{LISTX1}}");
  out.Line("global {{LISTPREFIX}}Y as integer = {{LISTY1}}");
  out.Line("global {{LISTPREFIX}}W as integer = {{LISTW}}");
  out.Line("global {{LISTPREFIX}}H as integer = {{LISTH}}");
  out.Line("Global {{LISTPREFIX}}border_img As Integer");
  out.Line("Global {{LISTPREFIX}}winbg_img As Integer");
  out.Line("Global {{LISTPREFIX}}header_img As Integer");
  out.Line("Global {{LISTPREFIX}}insert_img As Integer");
  out.Line("Global {{LISTPREFIX}}change_img As Integer");
  out.Line("Global {{LISTPREFIX}}delete_img As Integer");
  out.Line("Global {{LISTPREFIX}}closebtn_img As Integer");
  out.Line("Global {{LISTPREFIX}}scrollup_img As Integer");
  out.Line("Global {{LISTPREFIX}}scrolldown_img As Integer");
  out.Line("Global {{LISTPREFIX}}scrollbg_img As Integer");
  out.Line("Global {{LISTPREFIX}}close_img As Integer");
  out.Line("Global {{LISTPREFIX}}thumb_img As Integer");
  out.Line("Global {{LISTPREFIX}}footer_img As Integer");
  out.EmptyLine();
  out.Line("Global {{LISTPREFIX}}border_img_id As Integer");
  out.Line("Global {{LISTPREFIX}}winbg_img_id As Integer", Blanks{1});
  out.Line("Global {{LISTPREFIX}}header_img_id As Integer", Blanks{1});
  out.Line("Global {{LISTPREFIX}}scrolldown_img_id As Integer");
  out.Line("Global {{LISTPREFIX}}scrollup_img_id As Integer", Blanks{1});
  out.Line("Global {{LISTPREFIX}}scrollbg_img_ID As Integer");
  out.Line("Global {{LISTPREFIX}}insert_img_id As Integer");
  out.Line("Global {{LISTPREFIX}}change_img_id As Integer");
  out.Line("Global {{LISTPREFIX}}delete_img_id As Integer");
  out.Line("Global {{LISTPREFIX}}closebtn_img_id As Integer");
  out.Line("Global {{LISTPREFIX}}thumb_img_id As Integer");
  out.Line("Global {{LISTPREFIX}}footer_img_id As Integer");
  out.EmptyLine();
  out.Line("Global {{LISTPREFIX}}footer_txt_id As Integer");
  out.EmptyLine();
  // These declarations are written as AGK comments, so they declare nothing.
  out.Line("//Global {{LISTPREFIX}}start_img As Integer");
  out.Line("//Global {{LISTPREFIX}}end_img As Integer");
  out.Line("//Global {{LISTPREFIX}}back_img As Integer");
  out.Line("//Global {{LISTPREFIX}}forw_img As Integer");
  out.EmptyLine();
  out.Line("//Global {{LISTPREFIX}}footerTextID As Integer");
  out.Line("//Global {{LISTPREFIX}}close_img_id As Integer");
  out.Line("//Global {{LISTPREFIX}}start_img_id As Integer");
  out.Line("//Global {{LISTPREFIX}}end_img_id As Integer", Blanks{1});
  out.Line("//Global {{LISTPREFIX}}back_img_id As Integer");
  out.Line("//Global {{LISTPREFIX}}forw_img_id As Integer");
  out.EmptyLine();
}

// Record form globals, with a label and an edit box handle per field.
void WriteFormGlobals(TemplatePrinter& out, const FieldList& fields) {
  out.Line("// form globals");
  // form_setup() sizes and places the frame from these four values, and uses the three edit-box
  // values for every box.
  out.Line("global {{FORMPREFIX}}x as integer = {{FORMX1}}");
  out.Line("global {{FORMPREFIX}}y as integer = {{FORMY1}}");
  out.Line("global {{FORMPREFIX}}w as integer = {{FORMW}}");
  out.Line("global {{FORMPREFIX}}h as integer = {{FORMH}}");
  out.EmptyLine();
  out.Line("global {{FORMPREFIX}}editboxheight as integer = {{EDITBOXHEIGHT}}");
  out.Line("global {{FORMPREFIX}}editboxtextsize as integer = {{EDITBOXTEXTSIZE}}");
  out.Line("global {{FORMPREFIX}}editboxOffset as integer = {{EDITBOXOFFSET}}");
  out.EmptyLine();
  out.Line("global {{FORMPREFIX}}border_img as integer");
  out.Line("global {{FORMPREFIX}}border_img_ID as integer");
  out.Line("global {{FORMPREFIX}}header_img as integer");
  out.Line("global {{FORMPREFIX}}header_img_ID as integer");
  out.Line("global {{FORMPREFIX}}winbg_img as integer");
  out.Line("global {{FORMPREFIX}}winbg_img_ID as integer");
  out.Line("global {{FORMPREFIX}}header_txt_ID as integer");
  out.Line("global {{FORMPREFIX}}okbtn_img as integer");
  out.Line("global {{FORMPREFIX}}okbtn_img_ID as integer");
  out.Line("global {{FORMPREFIX}}cancelbtn_img as integer");
  out.Line("global {{FORMPREFIX}}cancelbtn_img_ID as integer");
  out.EmptyLine();
  // The per-field label and edit box handles must use the same names as those that form_setup()
  // assigns and form_cleanup() deletes.
  for (const auto& field : fields) {
    auto f = out.WithField(field);
    out.Line("global {{FORMPREFIX}}{{FIELDNAME}}_txt_ID as integer");
  }
  out.EmptyLine();
  for (const auto& field : fields) {
    auto f = out.WithField(field);
    out.Line("global {{FORMPREFIX}}{{FIELDNAME}}_edit_ID as integer");
  }
  out.EmptyLine();
  out.EmptyLine();
}

// Message popup globals.
void WriteMessagePopupGlobals(TemplatePrinter& out) {
  out.Line("// messagebox popup");
  // The popup's frame and its header and message text sizes come from the MBOX and MESSAGE
  // settings.
  out.Line("global {{MESSAGEPREFIX}}X as integer = {{MBOXX}}");
  out.Line("global {{MESSAGEPREFIX}}Y as integer = {{MBOXY}}");
  out.Line("global {{MESSAGEPREFIX}}W as integer = {{MBOXW}}");
  out.Line("global {{MESSAGEPREFIX}}H as integer = {{MBOXH}}");
  out.EmptyLine();
  out.Line("global {{MESSAGEPREFIX}}border_img as integer");
  out.Line("global {{MESSAGEPREFIX}}border_img_ID as integer");
  out.Line("global {{MESSAGEPREFIX}}header_img as integer");
  out.Line("global {{MESSAGEPREFIX}}header_img_ID as integer");
  out.Line("global {{MESSAGEPREFIX}}winbg_img as integer");
  out.Line("global {{MESSAGEPREFIX}}winbg_img_ID as integer");
  out.Line("global {{MESSAGEPREFIX}}okbtn_img as integer");
  out.Line("global {{MESSAGEPREFIX}}okbtn_img_ID as integer");
  out.Line("global {{MESSAGEPREFIX}}cancelbtn_img as integer");
  out.Line("global {{MESSAGEPREFIX}}cancelbtn_img_ID as integer");
  out.EmptyLine();
  out.EmptyLine();
  out.Line("global {{MESSAGEPREFIX}}mainwin_img as integer");
  out.Line("global {{MESSAGEPREFIX}}header_txt_ID  as integer");
  out.Line("global {{MESSAGEPREFIX}}header_txt_size  as integer = {{MESSAGEHEADERTEXTSIZE}}");
  out.EmptyLine();
  out.Line("global {{MESSAGEPREFIX}}message_txt_ID as integer");
  out.Line("global {{MESSAGEPREFIX}}message_txt_size  as integer = {{MESSAGETEXTSIZE}}");
}

}  // namespace

// The globals include: every global, type and constant that the generated
// sources share, from the record type built from the fields to the frames,
// image handles and sprite handles of the list, the form and the popup.
void WriteGlobalsInc(const ProjectSettings& settings, const FieldList& fields, LineWriter& writer) {
  // The header comment comes first, then the four sections in the order they are declared.
  WriteHeaderComment(writer);
  TemplatePrinter out(writer, settings);
  WriteProgramGlobals(out, fields);
  WriteListGlobals(out);
  WriteFormGlobals(out, fields);
  WriteMessagePopupGlobals(out);
}

}  // namespace tablesmith
