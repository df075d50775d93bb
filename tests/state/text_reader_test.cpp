// Lines and free-format fields, with every line end the workbench accepts.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "workbench/state/errors.h"
#include "workbench/state/text_reader.h"

namespace ellipton {
namespace {

TEST(TextReader, LinesEndAtCrCrLfOrLf) {
    for (const char* eol : {"\r\n", "\r", "\n"}) {
        TextReader in(std::string("one") + eol + "" + eol + "three" + eol);
        EXPECT_EQ(in.readLine(), "one") << eol;
        EXPECT_EQ(in.readLine(), "");
        EXPECT_EQ(in.readLine(), "three");
        EXPECT_TRUE(in.eof());
        EXPECT_THROW(in.readLine(), UnexpectedEnd);
    }
}

TEST(TextReader, LastLineWithoutLineEnd) {
    TextReader in("a\r\nb");
    EXPECT_EQ(in.readLine(), "a");
    EXPECT_EQ(in.readLine(), "b");
    EXPECT_TRUE(in.eof());
}

TEST(TextReader, TextFieldsEndAtCommaOrLineEnd) {
    TextReader in("  hello world , \"quoted, text\" ,last  \r\nnext line\r\n");
    EXPECT_EQ(in.readTextField(), "hello world");
    EXPECT_EQ(in.readTextField(), "quoted, text");
    EXPECT_EQ(in.readTextField(), "last");
    EXPECT_EQ(in.readLine(), "next line");  // the line end went with the last field
}

TEST(TextReader, NumberFieldsEndAtBlankCommaOrLineEnd) {
    TextReader in("190 -12.5,3\r\n\r\n  7  \r\n8");
    EXPECT_EQ(in.readInteger(), 190);
    EXPECT_DOUBLE_EQ(in.readNumber(), -12.5);
    EXPECT_DOUBLE_EQ(in.readNumber(), 3);
    EXPECT_DOUBLE_EQ(in.readNumber(), 7);  // blank lines before a number are skipped
    EXPECT_DOUBLE_EQ(in.readNumber(), 8);
    EXPECT_TRUE(in.onlyBlanksLeft());
    EXPECT_THROW(in.readNumber(), UnexpectedEnd);
}

TEST(TextReader, FieldsThenLineReadStartsOnNextLine) {
    TextReader in(" 51 \r\nMRE\r\nrest");
    EXPECT_EQ(in.readInteger(), 51);
    EXPECT_EQ(in.readTextField(), "MRE");
    EXPECT_EQ(in.readLine(), "rest");
}

TEST(TextReader, IntegerFieldsRoundHalfToEvenAndOverflow) {
    TextReader in("2.5 3.5 40000");
    EXPECT_EQ(in.readInteger(), 2);
    EXPECT_EQ(in.readInteger(), 4);
    EXPECT_THROW(in.readInteger(), ValueOutOfRange);
}

// Messages name the line a field stands on, whatever ends the lines before it.
TEST(TextReader, NamesTheLineOfTheLastRead) {
    const std::string text = "a\r\nb\rc\n\r\n  7, \"x\r\ny\" \r\n8";
    TextReader in = TextReader::over(text);
    EXPECT_EQ(in.readLine(), "a");
    EXPECT_EQ(in.lastLine(), 1);
    EXPECT_EQ(in.readTextField(), "b");
    EXPECT_EQ(in.lastLine(), 2);
    EXPECT_EQ(in.readLine(), "c");
    EXPECT_EQ(in.lastLine(), 3);
    EXPECT_EQ(in.readInteger(), 7);  // the blank line 4 is skipped
    EXPECT_EQ(in.lastLine(), 5);
    EXPECT_EQ(in.readTextField(), "x\r\ny");
    EXPECT_EQ(in.lastLine(), 5);
    EXPECT_EQ(in.readNumber(), 8);  // after a quoted field that held a line end
    EXPECT_EQ(in.lastLine(), 7);
}

TEST(ReadWholeFile, ReadsEveryByte) {
    std::string bytes;
    for (int i = 0; i < 70000; ++i) bytes += static_cast<char>(i * 31 % 256);
    const std::string path = ::testing::TempDir() + "/every_byte.bin";
    {
        std::ofstream out(path, std::ios::binary);
        out << bytes;
    }
    EXPECT_EQ(ReadWholeFile(path), bytes);
    std::remove(path.c_str());
}

TEST(ReadWholeFile, MissingFileIsNamed) {
    try {
        ReadWholeFile("/nonexistent/file.ELP");
        FAIL();
    } catch (const FileNotFound& e) {
        EXPECT_EQ(e.path(), "/nonexistent/file.ELP");
    }
    EXPECT_THROW(ReadWholeFile(""), FileNotFound);
    EXPECT_THROW(ReadWholeFile("/tmp"), FileNotFound);
}

}  // namespace
}  // namespace ellipton
