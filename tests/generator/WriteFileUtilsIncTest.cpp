#include <gtest/gtest.h>

#include <algorithm>

#include "generator/Generators.h"
#include "support/GeneratorTestSupport.h"

namespace tablesmith {
namespace {

using test::F;
using test::Lines;

// The lines after the header comment block, as built (trailing spaces kept).
Lines Body(const ProjectSettings& settings, const FieldList& fields = {}) {
  return test::BodyOf(WriteFileUtilsInc, settings, fields);
}

// The lines strictly between the first `from` and the next `to` after it.
Lines Between(const Lines& body, const std::string& from, const std::string& to) {
  const auto start = std::find(body.begin(), body.end(), from);
  if (start == body.end()) return {"<no line " + from + ">"};
  const auto end = std::find(start + 1, body.end(), to);
  return {start + 1, end};
}

// The per-field lines of the three functions: reading, writing, demonstration values.
struct FieldLoops {
  Lines load, save, create;
};

FieldLoops Loops(const Lines& body) {
  return {Between(body, " ", "                prg_listq[i].id = i"),
          Between(body, "  ", "    Next i"), Between(body, "    For i  = 1 To 30", "    Next i")};
}

// The line that builds the text of a list row.
std::string RowTextLine(const Lines& body) {
  const auto comment = std::find(
      body.begin(), body.end(),
      "           // Know this is still a bug if the fir 3 fields is not, id, name, surname");
  return comment + 1 < body.end() ? *(comment + 1) : "<none>";
}

// tests/data/fileutils_default.inc.txt holds the lines after the header as
// built for the default settings and the fields id Integer, name String,
// surname String and price Float. The run puts them on disk after a header
// dated 5/03/2020 09:05:03, without trailing spaces, with CR LF; that disk form
// was checked line by line against the declared layout of the file utilities
// include when the golden file was first made.
TEST(WriteFileUtilsIncTest, RunWritesTheGoldenFileByteForByte) {
  EXPECT_TRUE(test::MatchesGolden(Body(ProjectSettings{}, test::GoldenRunFields()),
                                  "fileutils_default.inc.txt"));
  EXPECT_EQ(test::WrittenByGoldenRun("prg_fileutils.inc"),
            test::DiskBytes(test::ReadGolden("fileutils_default.inc.txt")));
}

// tests/data/fileutils_decimals.inc.txt: for DecimalsFields(), the row text
// shows the price with Str(price,2); every other line is as without the option.
TEST(WriteFileUtilsIncTest, AFloatWithDecimalsIsShownWithThemInTheRow) {
  EXPECT_TRUE(test::MatchesGolden(Body(ProjectSettings{}, test::DecimalsFields()),
                                  "fileutils_decimals.inc.txt"));
}

// Only a Float with DECIMALS in range changes the row: a misused option (which
// the check reports) leaves the line as without it.
TEST(WriteFileUtilsIncTest, OnlyAFloatWithDecimalsInRangeChangesTheRow) {
  auto with = [](std::string type, std::int32_t decimals) {
    FieldDefinition field = F("v", std::move(type));
    field.DECIMALS = decimals;
    return field;
  };
  const std::string start = "                prg_listq[i].cline = Str(prg_listq[i].id)+\": \"";
  const std::vector<std::pair<FieldDefinition, std::string>> cases = {
      {with("Float", 0), "+Str(prg_db[i].v,0)"}, {with("Float", 6), "+Str(prg_db[i].v,6)"},
      {with("Float", 7), "+Str(prg_db[i].v)"},   {with("Float", -1), "+Str(prg_db[i].v)"},
      {with("Integer", 2), "+Str(prg_db[i].v)"}, {with("String", 2), "+prg_db[i].v"},
  };
  for (const auto& [field, shown] : cases) {
    EXPECT_EQ(RowTextLine(Body(ProjectSettings{}, {F("id", "Integer"), field})),
              start + shown + "+\": \"")
        << field.FIELDTYPE << " " << *field.DECIMALS;
  }
}

// Without fields every function is left with its fixed lines only. The lines
// are as built, before the writer strips trailing spaces.
TEST(WriteFileUtilsIncTest, EmptyFieldListGivesEveryFixedLine) {
  const Lines expected = {
      "//Global x As Integer",
      "",
      "Function list_loadfile()",
      "    ",
      "        If GetFileExists(prg_readfile)",
      "            OpenToRead(1,prg_readfile)",
      "            prg_total_records=ReadInteger(1)",
      "            For i = 1 To prg_total_records ///max_records",
      " ",
      "                prg_listq[i].id = i",
      "           // need to change this in wizard",
      "           // Know this is still a bug if the fir 3 fields is not, id, name, surname",
      "                prg_listq[i].cline = Str(prg_listq[i].id)+\": \"+\": \"",
      "           // need to change this",
      "            Next i",
      "            prg_listq[prg_total_records+1].id = 0",
      "            prg_listq[prg_total_records+1].cline = \"\"",
      "            CloseFile(1)",
      "            //list_getrecords()",
      "        Else",
      "            total_records = 1000",
      "            list_createfile()",
      "        EndIF",
      "    ",
      "EndFunction",
      "",
      "Function list_SaveToFile()",
      "    ",
      "    OpenToWrite(1,prg_readfile,0)",
      "    WriteInteger(1,prg_total_records)",
      "    For i=1 To prg_total_records",
      "  ",
      "    Next i",
      "    CloseFile(1)",
      "    list_loadfile()",
      "    list_getrecords()",
      "    ",
      "EndFunction",
      "",
      "Function list_createfile()",
      "    OpenToWrite(1,prg_readfile)",
      "    prg_current_record = 0",
      "    prg_total_records = 30",
      "    WriteInteger (1,30)",
      "    For i  = 1 To 30",
      "    Next i",
      "    CloseFile(1)",
      "    list_loadfile()",
      "endfunction",
      "",
      "",
      "",
      "Function list_getrecords()",
      "    ",
      "        For a = 1 To prg_maxrec",
      "            If GetTextExists(a) Then DeleteText(a)",
      "        Next a",
      "        ",
      "        For a = 1 To list_tmpLen",
      "            list_tmp[a].qnum=0",
      "            list_tmp[a].cqnum=0",
      "        Next",
      "        ",
      "        If prg_scroll > prg_total_records - prg_maxrec + 1 Then prg_scroll = "
      "prg_total_records - prg_maxrec + 1",
      "        If prg_scroll < 1 Then prg_scroll = 1",
      "        c = 1",
      "        yl = GetSpriteY(list_winbg_img_id)",
      "        For i=prg_scroll To prg_scroll + prg_maxrec - 1",
      "            list_tmp[c].qnum=c",
      "            list_tmp[c].cqnum=prg_listq[i].id",
      "            CreateText(c,prg_listq[i].cline)",
      "            SetTextPosition(c,GetSpriteX(list_winbg_img_id)+10,yl)",
      "            SetTextColor(c,0,0,0,255)",
      "            SetTextSize(c,prg_textsize)",
      "            yl=yl+prg_textsize",
      "            c=c+1",
      "        Next i",
      "EndFunction",
      "",
      "",
      "",
  };
  EXPECT_EQ(Body(ProjectSettings{}), expected);
}

// The fields reach the file only through the three loops, one line each per
// field of a known type, and through the row text: all else is the file of an
// empty table.
TEST(WriteFileUtilsIncTest, FieldsChangeOnlyTheLoopsAndTheRowText) {
  const auto withoutRowText = [](Lines body) {
    std::replace(body.begin(), body.end(), RowTextLine(body), std::string("<row text>"));
    return body;
  };
  const Lines empty = withoutRowText(Body(ProjectSettings{}));
  const std::vector<FieldList> tables = {
      {F("id", "Integer")},
      {F("id", "Integer"), F("name", "String"), F("surname", "String")},
      {F("a", "Integer"), F("b", ""), F("c", "integer"), F("d", "Float "), F("e", "Text")},
  };
  for (const auto& fields : tables) {
    SCOPED_TRACE(std::to_string(fields.size()) + " fields");
    const auto known = static_cast<std::size_t>(
        std::count_if(fields.begin(), fields.end(), [](const auto& f) { return HasKnownType(f); }));
    Lines body = withoutRowText(Body(ProjectSettings{}, fields));
    const FieldLoops loops = Loops(body);
    EXPECT_EQ(loops.load.size(), known);
    EXPECT_EQ(loops.save.size(), known);
    EXPECT_EQ(loops.create.size(), known);
    for (const Lines* loop : {&loops.load, &loops.save, &loops.create}) {
      for (const auto& line : *loop) {
        const auto at = std::find(body.begin(), body.end(), line);
        if (at != body.end()) body.erase(at);
      }
    }
    EXPECT_EQ(body, empty);
  }
}

TEST(WriteFileUtilsIncTest, EachTypeReadsWritesAndFillsItsOwnWay) {
  struct Case {
    std::string type;
    FieldLoops expected;
  };
  const FieldLoops none;
  const FieldLoops integer = {{"                prg_db[i].v = ReadInteger(1)"},
                              {"                WriteInteger(1,prg_db[i].v)"},
                              {"                WriteInteger(1,i)"}};
  const FieldLoops string = {{"                prg_db[i].v = ReadString(1)"},
                             {"                WriteString(1,prg_db[i].v)"},
                             {"                WriteString(1,\"Demo Field\")"}};
  const FieldLoops floating = {{"                prg_db[i].v = ReadFloat(1)"},
                               {"                WriteFloat(1,prg_db[i].v)"},
                               {"                WriteFloat(1,0)"}};
  const std::vector<Case> cases = {
      {"Integer", integer}, {"String", string}, {"Float", floating}, {"Float   ", floating},
      {"", none},           {"integer", none},  {" String", none},   {"Text", none},
  };
  for (const auto& [type, expected] : cases) {
    const auto loops = Loops(Body(ProjectSettings{}, {F("v", type)}));
    EXPECT_EQ(loops.load, expected.load) << "type \"" << type << "\"";
    EXPECT_EQ(loops.save, expected.save) << "type \"" << type << "\"";
    EXPECT_EQ(loops.create, expected.create) << "type \"" << type << "\"";
  }
}

TEST(WriteFileUtilsIncTest, LoopsFollowTheStoreOrderNotTheType) {
  const auto loops = Loops(Body(
      ProjectSettings{}, {F("s", "String"), F("x", "Memo"), F("f", "Float"), F("n", "Integer")}));
  EXPECT_EQ(loops.load, (Lines{"                prg_db[i].s = ReadString(1)",
                               "                prg_db[i].f = ReadFloat(1)",
                               "                prg_db[i].n = ReadInteger(1)"}));
  EXPECT_EQ(loops.save, (Lines{"                WriteString(1,prg_db[i].s)",
                               "                WriteFloat(1,prg_db[i].f)",
                               "                WriteInteger(1,prg_db[i].n)"}));
  EXPECT_EQ(loops.create,
            (Lines{"                WriteString(1,\"Demo Field\")",
                   "                WriteFloat(1,0)", "                WriteInteger(1,i)"}));
}

// A row shows the members name and surname when the record type has both as
// String members; any other table shows the first two members of a known type
// after the first field, so that the generated program still compiles.
TEST(WriteFileUtilsIncTest, RowTextNamesOnlyMembersTheRecordHas) {
  const std::string partLine =
      "                prg_listq[i].cline = Str(prg_listq[i].id)+\": \"+prg_db[i].name+\" "
      "\"+prg_db[i].surname+\": \"";
  const std::string start = "                prg_listq[i].cline = Str(prg_listq[i].id)+\": \"";
  const std::string end = "+\": \"";
  const std::vector<std::pair<FieldList, std::string>> cases = {
      // Tables with String members name and surname.
      {{F("id", "Integer"), F("name", "String"), F("surname", "String")}, partLine},
      {{F("Surname", "String"), F("id", "Integer"), F("NAME", "String")}, partLine},
      {{F("name", "String  "), F("surname", "String"), F("x", "Float")}, partLine},
      // Tables without them.
      {{F("code", "Integer"), F("title", "String"), F("qty", "Integer")},
       R"(                prg_listq[i].cline = Str(prg_listq[i].id)+": "+prg_db[i].title+" "+Str(prg_db[i].qty)+": ")"},
      {{F("id", "Integer"), F("name", "String"), F("surname", "Integer")},
       start + "+prg_db[i].name+\" \"+Str(prg_db[i].surname)" + end},
      {{F("id", "Integer"), F("name", "String"), F("surname", "string")},
       start + "+prg_db[i].name" + end},
      {{F("id", "Integer"), F("names", "String"), F("surname", "String")},
       start + "+prg_db[i].names+\" \"+prg_db[i].surname" + end},
      {{F("title", "String"), F("price", "Float")}, start + "+Str(prg_db[i].price)" + end},
      {{F("id", "Integer"), F("note", ""), F("a", "Float"), F("b", "Memo"), F("c", "String"),
        F("d", "Integer")},
       start + "+Str(prg_db[i].a)+\" \"+prg_db[i].c" + end},
      {{F("id", "Integer")}, start + end},
      {{}, start + end},
  };
  for (const auto& [fields, line] : cases) {
    std::string names;
    for (const auto& field : fields) names += field.FIELDNAME + ":" + field.FIELDTYPE + " ";
    EXPECT_EQ(RowTextLine(Body(ProjectSettings{}, fields)), line) << names;
  }
}

TEST(WriteFileUtilsIncTest, EmptyPrefixesGiveBareNames) {
  ProjectSettings settings;
  settings.PROGRAMPREFIX = "";
  settings.LISTPREFIX = "";
  const auto body =
      Body(settings, {F("code", "Integer"), F("title", "String"), F("qty", "Integer")});
  const Lines expected = {
      "Function loadfile()",
      "            OpenToRead(1,readfile)",
      "                db[i].title = ReadString(1)",
      "                listq[i].cline = Str(listq[i].id)+\": \"+db[i].title+\" "
      "\"+Str(db[i].qty)+\": \"",
      "            listq[total_records+1].id = 0",
      "            listq[total_records+1].cline = \"\"",
      "            createfile()",
      "Function SaveToFile()",
      "    OpenToWrite(1,readfile,0)",
      "                WriteInteger(1,db[i].qty)",
      "    loadfile()",
      "    getrecords()",
      "    OpenToWrite(1,readfile)",
      "    current_record = 0",
      "        For a = 1 To tmpLen",
      "            tmp[c].cqnum=listq[i].id",
      "            CreateText(c,listq[i].cline)",
      "        For i=scroll To scroll + maxrec - 1",
      "            SetTextPosition(c,GetSpriteX(winbg_img_id)+10,yl)",
  };
  for (const auto& line : expected) {
    EXPECT_NE(std::find(body.begin(), body.end(), line), body.end()) << line;
  }
  for (const auto& line : body) {
    EXPECT_EQ(line.find("prg_"), std::string::npos) << line;
    EXPECT_EQ(line.find("list_"), std::string::npos) << line;
  }
}

// The file is made from the two prefixes, the fields and KEYBOARD alone.
TEST(WriteFileUtilsIncTest, OtherSettingsDoNotChangeTheFile) {
  const FieldList fields = {F("id", "Integer"), F("t", "String")};
  ProjectSettings other;
  other.AGKVERSION = "AGK Classic";
  other.TABLENAME = "other.db";
  other.FORMPREFIX = "";
  other.MESSAGEPREFIX = "m";
  other.LISTMAXRECORDS = -3;
  other.TEXTSOZE = -1;
  other.LISTX1 = -5;
  other.SCROLLBARWIDTH = -2;
  EXPECT_EQ(Body(other, fields), Body(ProjectSettings{}, fields));
}

// tests/data/fileutils_keyboard.inc.txt: with KEYBOARD=1 the rows, drawn
// again, show the selected record.
TEST(WriteFileUtilsIncTest, KeyboardOptionGivesTheGoldenLines) {
  ProjectSettings settings;
  settings.KEYBOARD = 1;
  EXPECT_TRUE(
      test::MatchesGolden(Body(settings, test::GoldenRunFields()), "fileutils_keyboard.inc.txt"));
}

}  // namespace
}  // namespace tablesmith
