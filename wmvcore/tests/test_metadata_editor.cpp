// SPDX-License-Identifier: GPL-3.0-or-later
// The runtime stand-in through its public interface: what it lists for
// encoded files, what it refuses, and what a flush leaves in the file (read
// back by the editor itself and by ffprobe).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "testsupport/WmaFixtures.h"
#include "testsupport/FileBytes.h"
#include "testsupport/IndependentReaders.h"
#include "testsupport/TempDir.h"
#include "wmvcore/WmvCore.h"

namespace {

using namespace wmvcore;
using testsupport::wma::Fixture;
using Bytes = std::vector<uint8_t>;

// One listed attribute, copied out of the editor so it stays usable after the editor closes. The
// name has no terminating null, while a String value keeps the null that the editor returns.
struct Attribute {
  std::u16string name;
  AttrDataType type{};
  Bytes value;
};

// Builds the UTF-16 bytes of a text, low byte first, whatever the host's byte order. u"x" becomes
// 78 00, or 78 00 00 00 with the null. A character outside the basic plane is already two units in
// the view and so gives four bytes.
Bytes StringValue(std::u16string_view text, bool withNull = true) {
  Bytes bytes;
  for (char16_t unit : text) {
    bytes.push_back(static_cast<uint8_t>(unit));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
  }
  if (withNull) bytes.insert(bytes.end(), {0, 0});
  return bytes;
}

// Writes the low byteCount bytes of a number, lowest first: NumberValue(120, 4) is 78 00 00 00.
// Higher bytes are dropped, so the caller picks a count wide enough for the value.
Bytes NumberValue(uint64_t value, int byteCount) {
  Bytes bytes;
  for (int i = 0; i < byteCount; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
  return bytes;
}

// Reverses NumberValue for up to eight bytes; later bytes are ignored and an empty value reads as
// 0. Each byte is widened to 64 bits before the shift, since shifting a plain int by 32 or more is
// undefined.
uint64_t NumberOf(const Bytes& bytes) {
  uint64_t value = 0;
  for (size_t i = 0; i < bytes.size() && i < 8; ++i) value |= uint64_t{bytes[i]} << (8 * i);
  return value;
}

// An editor and its header interface, opened on `path` when given.
class Editor {
 public:
  // The header interface comes from QueryInterface on the same object, so a file opened through
  // editor_ is the one that header_ lists and changes.
  Editor() {
    EXPECT_EQ(WMCreateEditor(editor_.Receive()), S_OK);
    EXPECT_EQ(editor_->QueryInterface(IID_IWMHeaderInfo3, header_.ReceiveVoid()), S_OK);
  }
  // Delegates to the default constructor first, because Open needs the editor that is created
  // there. A failed Open is recorded as a test failure but still leaves an Editor object behind.
  explicit Editor(const std::string& path) : Editor() { EXPECT_EQ(Open(path), S_OK) << path; }

  // Returns the result unchecked, so tests can also expect a refusal. Copying char by char is a
  // correct conversion for ASCII alone; a UTF-8 path would be widened byte by byte into wrong
  // characters.
  HRESULT Open(const std::string& path) {
    const std::u16string wide(path.begin(), path.end());  // test paths are ASCII
    return editor_->Open(wide.c_str());
  }
  IWMMetadataEditor& editor() { return *editor_.Get(); }
  IWMHeaderInfo3& header() { return *header_.Get(); }

  // Reads the entries in index order, with indices running from 0 without gaps. If the count can't
  // be read it stays 0 and the list comes back empty, next to the recorded failure.
  std::vector<Attribute> List() {
    uint16_t count = 0;
    EXPECT_EQ(header().GetAttributeCount(kFileLevelStream, &count), S_OK);
    std::vector<Attribute> list;
    for (uint16_t i = 0; i < count; ++i) list.push_back(At(i));
    return list;
  }

  // Asks twice: the first call passes null buffers and receives the sizes, the second fills
  // buffers of just those sizes. The name length counts UTF-16 units with the null, the value
  // length counts bytes.
  Attribute At(uint16_t index) {
    uint16_t stream = 0, nameLength = 0;
    uint32_t valueLength = 0;
    Attribute attribute;
    EXPECT_EQ(header().GetAttributeByIndex(index, &stream, nullptr, &nameLength, &attribute.type, nullptr, &valueLength), S_OK);
    std::u16string name(nameLength, u'\0');
    attribute.value.resize(valueLength);
    EXPECT_EQ(header().GetAttributeByIndex(index, &stream, name.data(), &nameLength, &attribute.type,
                                           attribute.value.data(), &valueLength),
              S_OK);
    // The reported length includes the null, so "Title" arrives as six units. Cutting at the first
    // null leaves five, and the name then compares equal to a plain literal.
    attribute.name = name.substr(0, name.find(u'\0'));
    return attribute;
  }

  // Uses the same two steps as At: a null array asks for the count, then a second call fills an
  // array of that size. The count goes in as the capacity and comes out as the number found.
  std::vector<uint16_t> Indices(const std::u16string& name) {
    uint16_t count = 0;
    EXPECT_EQ(header().GetAttributeIndices(kAnyStream, name.c_str(), nullptr, nullptr, &count), S_OK);
    std::vector<uint16_t> indices(count);
    // With no match there is nothing to fetch, and data() of an empty vector may be null, which
    // would turn the second call into another size query.
    if (count > 0) {
      EXPECT_EQ(header().GetAttributeIndices(kAnyStream, name.c_str(), nullptr, indices.data(), &count), S_OK);
    }
    return indices;
  }

  // Gives the first match in index order, so for a name with several values the later ones need
  // Indices. The editor does the name matching; the returned name is the stored spelling.
  std::optional<Attribute> Find(const std::u16string& name) {
    const auto indices = Indices(name);
    if (indices.empty()) return std::nullopt;
    return At(indices.front());
  }

 private:
  InterfacePtr<IWMMetadataEditor> editor_;
  InterfacePtr<IWMHeaderInfo3> header_;
};

// GoogleTest builds a new fixture object for each test, so each has its own dir_. Tests that flush
// work on a Copy there, which leaves the shared fixture files unchanged for the others.
class MetadataEditorTest : public ::testing::Test {
 protected:
  std::string Copy(const std::string& fixture) { return testsupport::wma::CopyFixture(dir_, fixture); }
  testsupport::TempDir dir_;
};

TEST_F(MetadataEditorTest, QueryInterfaceGivesTheInterfacesOfOneObject) {
  Editor editor;
  InterfacePtr<IUnknown> unknown;
  EXPECT_EQ(editor.header().QueryInterface(IID_IUnknown, unknown.ReceiveVoid()), S_OK);
  // Both pointers are compared as void*, so this checks one address for the object whichever
  // interface asked for it. COM relies on that identity of IUnknown to tell whether two interfaces
  // belong to one object.
  EXPECT_EQ(static_cast<void*>(unknown.Get()), static_cast<void*>(&editor.editor()));
  InterfacePtr<IWMMetadataEditor> back;
  EXPECT_EQ(editor.header().QueryInterface(IID_IWMMetadataEditor, back.ReceiveVoid()), S_OK);
  EXPECT_EQ(back.Get(), &editor.editor());

  // Starts as a non-null pointer, so the null check below proves that a refused QueryInterface
  // clears the output and doesn't merely leave it alone.
  void* other = &editor;
  const Guid unknownIid{0x12345678, 1, 2, {1, 2, 3, 4, 5, 6, 7, 8}};
  EXPECT_EQ(editor.editor().QueryInterface(unknownIid, &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(editor.editor().QueryInterface(IID_IWMHeaderInfo3, nullptr), E_POINTER);
  EXPECT_EQ(WMCreateEditor(nullptr), E_POINTER);
}

// Checks one file from opening to closing. A fatal ASSERT in here returns from this function
// alone, so the caller's loop still goes on to the next file.
void ExpectOpenedFileTold(const std::string& path) {
  Editor editor(path);
  InterfacePtr<IWMOpenedFile> opened;
  ASSERT_EQ(editor.editor().QueryInterface(IID_IWMOpenedFile, opened.ReceiveVoid()), S_OK);

  OpenedFileStatus status;
  ASSERT_EQ(opened->GetFileStatus(&status), S_OK);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(status.device, static_cast<uint64_t>(st.st_dev));
  EXPECT_EQ(status.inode, static_cast<uint64_t>(st.st_ino));
  EXPECT_EQ(status.size, st.st_size);
  // The time is one count of nanoseconds: seconds times 1,000,000,000 plus the remainder. The
  // seconds are widened to 64 bits before the product is formed.
  EXPECT_EQ(status.modifiedNs, int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec);

  const std::string file = testsupport::ReadFileBytes(path);
  const uint8_t* header = nullptr;
  uint32_t length = 0;
  ASSERT_EQ(opened->GetHeaderBytes(&header, &length), S_OK);
  // An ASF file starts with the 16-byte GUID of its header object, followed by the object's size
  // as a 64-bit little-endian number. Bytes 16 to 23 therefore tell how long the header must be,
  // independently of the editor.
  EXPECT_EQ(length, NumberOf(Bytes(file.begin() + 16, file.begin() + 24)));
  ASSERT_LE(length, file.size());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(header), length), file.substr(0, length));

  EXPECT_EQ(opened->GetHeaderBytes(nullptr, &length), E_POINTER);
  // The opened interface is still held here, so the object outlives Close. Its calls must then
  // answer E_UNEXPECTED instead of handing out data of a file that is no longer open.
  ASSERT_EQ(editor.editor().Close(), S_OK);
  EXPECT_EQ(opened->GetFileStatus(&status), E_UNEXPECTED);
  EXPECT_EQ(opened->GetHeaderBytes(&header, &length), E_UNEXPECTED);
}

// The editor hands over what it read besides the attributes: the file as
// it was when opened and its bytes up to the end of the ASF header, until
// it is closed. Also for a header larger than the first read, with values
// the runtime stores anew (a Boolean).
TEST_F(MetadataEditorTest, TellsTheFileAndItsHeaderAsOpened) {
  const std::string path = dir_.File("extended.wma");
  ASSERT_TRUE(testsupport::TagWithMutagen("extended", Fixture("wmav2_stereo_44100.wma"), path));
  for (const std::string& file : {Copy("wmav2_stereo_44100.wma"), path}) {
    // The checks sit in a shared helper, so the trace is what names the failing file in the
    // output.
    SCOPED_TRACE(file);
    ExpectOpenedFileTold(file);
  }
}


// Calls that need an open file answer E_UNEXPECTED before their other arguments matter. Open
// itself has no such condition and judges its path, giving E_POINTER for null.
TEST_F(MetadataEditorTest, RefusesCallsBeforeOpen) {
  Editor editor;
  uint16_t count = 7;
  EXPECT_EQ(editor.header().GetAttributeCount(kFileLevelStream, &count), E_UNEXPECTED);
  EXPECT_EQ(editor.header().DeleteAttribute(kFileLevelStream, 0), E_UNEXPECTED);
  EXPECT_EQ(editor.editor().Flush(), E_UNEXPECTED);
  EXPECT_EQ(editor.editor().Close(), E_UNEXPECTED);
  EXPECT_EQ(editor.editor().Open(nullptr), E_POINTER);
}

// Editors are reused once released: one created afterwards starts closed,
// lists only the file it opens, and two alive at once are two objects.
TEST_F(MetadataEditorTest, AnEditorCreatedAfterAnotherWasReleasedKeepsNothingOfIt) {
  // Declared outside the block because it is compared with a new listing after the first editor is
  // gone.
  std::vector<Attribute> lyricsList;
  {
    Editor first(Fixture("lyrics.wma").string());
    lyricsList = first.List();
    ASSERT_EQ(first.editor().Close(), S_OK);
    ASSERT_EQ(first.Open(Fixture("lyrics.wma").string()), S_OK);  // released while open
  }
  auto hasLyrics = [](const std::vector<Attribute>& list) {
    return std::any_of(list.begin(), list.end(), [](const Attribute& a) { return a.name == u"WM/Lyrics"; });
  };
  ASSERT_TRUE(hasLyrics(lyricsList));
  {
    // A failed Open must leave the editor as closed as it was before, so the count is refused both
    // before and after the attempt on an MP3 file.
    Editor again;
    uint16_t count = 7;
    EXPECT_EQ(again.header().GetAttributeCount(kFileLevelStream, &count), E_UNEXPECTED);
    EXPECT_EQ(again.Open(Fixture("mp3_named.wma").string()), E_INVALID_DATA);
    EXPECT_EQ(again.header().GetAttributeCount(kFileLevelStream, &count), E_UNEXPECTED);
    // Created while `again` is still alive, so the two must have different addresses. Lyrics in
    // this listing could have come only from the released editor's state.
    Editor alongside(Fixture("wmav1_mono_22050.wma").string());
    EXPECT_NE(static_cast<void*>(&again.editor()), static_cast<void*>(&alongside.editor()));
    EXPECT_FALSE(hasLyrics(alongside.List()));
  }
  Editor last(Fixture("lyrics.wma").string());
  const std::vector<Attribute> listedAgain = last.List();
  // Fatal because the loop below indexes both lists with one counter.
  ASSERT_EQ(listedAgain.size(), lyricsList.size());
  for (size_t i = 0; i < listedAgain.size(); ++i) {
    EXPECT_EQ(listedAgain[i].name, lyricsList[i].name);
    EXPECT_EQ(listedAgain[i].value, lyricsList[i].value);
  }
}

// A directory gives the same result as a missing path, E_FILE_NOT_FOUND. A file that can be read
// but has no ASF header, an empty one included, gives E_INVALID_DATA.
TEST_F(MetadataEditorTest, OpenFailsForWhatIsNotAnAsfFile) {
  testsupport::WriteFileBytes(dir_.File("empty.wma"), std::string());
  const struct {
    std::string path;
    HRESULT expected;
  } cases[] = {
      {dir_.File("missing.wma"), E_FILE_NOT_FOUND},
      {dir_.Path().string(), E_FILE_NOT_FOUND},
      {dir_.File("empty.wma"), E_INVALID_DATA},
      {Fixture("mp3_named.wma").string(), E_INVALID_DATA},
  };
  for (const auto& c : cases) {
    Editor editor;
    EXPECT_EQ(editor.Open(c.path), c.expected) << c.path;
  }
  // An editor holds one file at a time: a second Open without a Close is refused, even for the
  // same path.
  Editor editor(Fixture("wmav1_mono_22050.wma").string());
  EXPECT_EQ(editor.Open(Fixture("wmav1_mono_22050.wma").string()), E_UNEXPECTED);
}

// Pins indices 0 to 3 to the derived numbers, in this order. RefusesInvalidChanges depends on it
// when it uses indices 0 and 1 as read-only entries.
TEST_F(MetadataEditorTest, ListsDerivedNumbersFirst) {
  const auto path = Fixture("wmav2_stereo_44100.wma");
  Editor editor(path.string());
  const auto list = editor.List();
  ASSERT_GE(list.size(), 4u);
  EXPECT_EQ(list[0].name, u"Duration");
  EXPECT_EQ(list[0].type, AttrDataType::Qword);
  EXPECT_EQ(list[1].name, u"Bitrate");
  EXPECT_EQ(list[1].type, AttrDataType::Dword);
  EXPECT_EQ(NumberOf(list[1].value), 64000u);
  EXPECT_EQ(list[2].name, u"FileSize");
  EXPECT_EQ(list[2].type, AttrDataType::Qword);
  EXPECT_EQ(NumberOf(list[2].value), std::filesystem::file_size(path));
  EXPECT_EQ(list[3].name, u"IsVBR");
  EXPECT_EQ(list[3].type, AttrDataType::Bool);
  // A Bool value takes four bytes, like a Dword, so false is four zero bytes.
  EXPECT_EQ(list[3].value, NumberValue(0, 4));

  const auto probed = testsupport::ProbeNumber(path, "format=duration");
  ASSERT_TRUE(probed.has_value());
  // Duration counts units of 100 nanoseconds, so dividing by 10,000,000 gives seconds: 25,000,000
  // is 2.5 s. ffprobe may work out the length a little differently, hence the tolerance of 0.05 s.
  EXPECT_NEAR(static_cast<double>(NumberOf(list[0].value)) / 1e7, *probed, 0.05);
}

// Lookup ignores case, yet the returned name keeps the case stored in the file: asking for
// WM/TrackNumber finds wm/tracknumber. An absent name gives an empty index list, not an error.
TEST_F(MetadataEditorTest, ListsStoredNamesTypesAndValues) {
  Editor editor(Fixture("lowercase_numeric_track.wma").string());
  const auto track = editor.Find(u"WM/TrackNumber");
  ASSERT_TRUE(track.has_value());
  EXPECT_EQ(track->name, u"wm/tracknumber");
  EXPECT_EQ(track->type, AttrDataType::Dword);
  EXPECT_EQ(track->value, NumberValue(7, 4));
  const auto album = editor.Find(u"WM/ALBUMTITLE");
  ASSERT_TRUE(album.has_value());
  EXPECT_EQ(album->name, u"wm/albumtitle");
  EXPECT_EQ(album->type, AttrDataType::String);
  EXPECT_EQ(album->value, StringValue(u"Lower Case Album"));
  EXPECT_TRUE(editor.Indices(u"WM/Lyrics").empty());
}

// ffmpeg stores the title in the content description and again as an
// extended attribute "title"; the editor shows one Title.
TEST_F(MetadataEditorTest, ContentDescriptionFieldsAppearOnce) {
  Editor editor(Fixture("wmav1_mono_22050.wma").string());
  for (const auto& [name, value] : {std::pair{u"Title", u"Mono Title"}, std::pair{u"Author", u"Mono Artist"},
                                    std::pair{u"Description", u"Mono description"}}) {
    const auto indices = editor.Indices(name);
    // Fatal, since indices[0] is read next. A count of 2 would mean that the extended copy is
    // listed beside the content description field.
    ASSERT_EQ(indices.size(), 1u);
    const Attribute attribute = editor.At(indices[0]);
    EXPECT_EQ(attribute.name, name);
    EXPECT_EQ(attribute.value, StringValue(value));
  }
  EXPECT_TRUE(editor.Indices(u"Copyright").empty());
}

TEST_F(MetadataEditorTest, ReportsNeededSizesForSmallBuffers) {
  Editor editor(Fixture("wmav1_mono_22050.wma").string());
  const uint16_t index = editor.Indices(u"Title").at(0);
  // Three units are too few for "Title" with its null, while 100 bytes are plenty for the value.
  // Both needed sizes must still come back, so that one retry is enough: 6 units, and 22 bytes for
  // "Mono Title" (ten characters and the null).
  uint16_t stream = 0, nameLength = 3;
  uint32_t valueLength = 100;
  AttrDataType type{};
  char16_t name[3];
  Bytes value(100);
  EXPECT_EQ(editor.header().GetAttributeByIndex(index, &stream, name, &nameLength, &type, value.data(), &valueLength),
            E_INSUFFICIENT_BUFFER);
  EXPECT_EQ(nameLength, 6);  // "Title" and its null
  EXPECT_EQ(valueLength, StringValue(u"Mono Title").size());

  // Now the name fits exactly and the value doesn't, so a short value buffer must be reported by
  // itself.
  nameLength = 6;
  valueLength = 4;
  std::u16string roomy(6, u'\0');
  EXPECT_EQ(editor.header().GetAttributeByIndex(index, &stream, roomy.data(), &nameLength, &type, value.data(), &valueLength),
            E_INSUFFICIENT_BUFFER);
  EXPECT_EQ(valueLength, StringValue(u"Mono Title").size());

  uint16_t indices[1];
  // The count is also the capacity given in. A non-null array with capacity 0 is a buffer that is
  // too small, not a size query, and the call reports that 1 entry is needed.
  uint16_t count = 0;
  EXPECT_EQ(editor.header().GetAttributeIndices(kAnyStream, u"Title", nullptr, indices, &count), E_INSUFFICIENT_BUFFER);
  EXPECT_EQ(count, 1);
  // The stream number is read as well as written. The entry belongs to the file level, so asking
  // for it under stream 1 is refused.
  stream = 1;
  EXPECT_EQ(editor.header().GetAttributeByIndex(index, &stream, nullptr, &nameLength, &type, nullptr, &valueLength),
            E_INVALIDARG);
}

// Each refused call must leave no pending change behind. The flush at the end shows this: it
// succeeds and the file stays byte for byte the same.
TEST_F(MetadataEditorTest, RefusesInvalidChanges) {
  Editor editor(Copy("wmav1_mono_22050.wma"));
  IWMHeaderInfo3& header = editor.header();
  const Bytes text = StringValue(u"x", false);
  const Bytes dword = NumberValue(1, 4);
  const uint16_t title = editor.Indices(u"Title").at(0);
  uint16_t added = 0;
  // The derived numbers are read only.
  EXPECT_EQ(header.ModifyAttribute(0, 0, AttrDataType::Qword, 0, NumberValue(1, 8).data(), 8), E_ACCESSDENIED);
  EXPECT_EQ(header.DeleteAttribute(0, 1), E_ACCESSDENIED);
  // The name is matched without regard to case, so "duration" can't be added beside the derived
  // Duration.
  EXPECT_EQ(header.AddAttribute(0, u"duration", &added, AttrDataType::Qword, 0, NumberValue(1, 8).data(), 8), E_ACCESSDENIED);
  // Sizes must fit the type; the content description holds strings only, once each.
  EXPECT_EQ(header.ModifyAttribute(0, title, AttrDataType::Dword, 0, dword.data(), 4), E_INVALIDARG);
  EXPECT_EQ(header.AddAttribute(0, u"WM/Number", &added, AttrDataType::Dword, 0, dword.data(), 3), E_INVALIDARG);
  EXPECT_EQ(header.AddAttribute(0, u"WM/Odd", &added, AttrDataType::String, 0, text.data(), 3), E_INVALIDARG);
  // Sixteen bytes is the right size for a GUID, so the refusal here is about the type and not
  // about the length.
  EXPECT_EQ(header.AddAttribute(0, u"WM/Guid", &added, AttrDataType::Guid, 0, Bytes(16).data(), 16), E_INVALIDARG);
  // The file already has a Title, and a content description field can't occur twice, whatever the
  // case of the name.
  EXPECT_EQ(header.AddAttribute(0, u"TITLE", &added, AttrDataType::String, 0, text.data(), 2), E_INVALIDARG);
  EXPECT_EQ(header.AddAttribute(0, u"", &added, AttrDataType::String, 0, text.data(), 2), E_INVALIDARG);
  EXPECT_EQ(header.AddAttribute(1, u"WM/Other", &added, AttrDataType::String, 0, text.data(), 2), E_INVALIDARG);
  EXPECT_EQ(header.ModifyAttribute(0, 999, AttrDataType::String, 0, text.data(), 2), E_INVALIDARG);
  EXPECT_EQ(header.DeleteAttribute(0, 999), E_INVALIDARG);
  // Nothing was accepted, so nothing is written.
  const std::string before = testsupport::ReadFileBytes(dir_.File("wmav1_mono_22050.wma"));
  EXPECT_EQ(editor.editor().Flush(), S_OK);
  EXPECT_EQ(testsupport::ReadFileBytes(dir_.File("wmav1_mono_22050.wma")), before);
}

// The two byte columns differ where the editor normalises a value: a String given without its null
// comes back with one, and a Bool given as 5 comes back as 1.
struct TypedValue {
  std::u16string name;
  AttrDataType type;
  Bytes bytes;     // as given to AddAttribute
  Bytes expected;  // as GetAttributeByIndex gives it back
};

TEST_F(MetadataEditorTest, FlushWritesEveryStorableTypeIntoTheFile) {
  const std::string path = Copy("wmav2_stereo_44100.wma");
  // U+1F3B5 lies outside the basic plane and is stored as the surrogate pair D83C DFB5, so the
  // text also checks that pairs survive the round trip.
  const std::u16string text = u"\u6B4C\u66F2 \U0001F3B5 song";
  // The values are picked to show losses: the Qword needs more than 32 bits, and the Binary value
  // holds a zero byte that would end it early if it were treated as text.
  const std::vector<TypedValue> values{
      {u"WM/Lyrics", AttrDataType::String, StringValue(text, false), StringValue(text)},
      {u"WM/Mood", AttrDataType::String, StringValue(u"calm"), StringValue(u"calm")},
      {u"WM/BeatsPerMinute", AttrDataType::Dword, NumberValue(120, 4), NumberValue(120, 4)},
      {u"WM/Offset", AttrDataType::Qword, NumberValue(0x1'2345'6789ULL, 8), NumberValue(0x1'2345'6789ULL, 8)},
      {u"WM/IsCompilation", AttrDataType::Bool, NumberValue(5, 4), NumberValue(1, 4)},
      {u"WM/SharedUserRating", AttrDataType::Word, NumberValue(99, 2), NumberValue(99, 2)},
      {u"WM/Blob", AttrDataType::Binary, Bytes{1, 0, 2, 255}, Bytes{1, 0, 2, 255}},
  };
  {
    Editor editor(path);
    for (const TypedValue& value : values) {
      uint16_t index = 0;
      EXPECT_EQ(editor.header().AddAttribute(0, value.name.c_str(), &index, value.type, 0, value.bytes.data(),
                                             static_cast<uint32_t>(value.bytes.size())),
                S_OK);
      // The index returned by AddAttribute must already lead to the new entry before any flush.
      EXPECT_EQ(editor.At(index).name, value.name);
    }
    EXPECT_EQ(editor.editor().Flush(), S_OK);
    EXPECT_EQ(editor.editor().Close(), S_OK);
  }
  // A new editor reads the values from the file, so pending state of the first one can't satisfy
  // the checks.
  Editor reopened(path);
  for (const TypedValue& value : values) {
    const auto found = reopened.Find(value.name);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->type, value.type);
    EXPECT_EQ(found->value, value.expected);
  }
  EXPECT_EQ(testsupport::ProbeTag(path, "wm_mood"), "calm");
  EXPECT_EQ(testsupport::ProbeTag(path, "title"), "Stereo Title");
  EXPECT_TRUE(testsupport::AudioDecodes(path));
  // No file named like the original with a "~" added may be left beside it after a successful
  // flush.
  EXPECT_FALSE(std::filesystem::exists(path + "~"));
}

TEST_F(MetadataEditorTest, FlushWritesModifiedAndDeletedAttributes) {
  const std::string path = Copy("wmav1_mono_22050.wma");
  {
    Editor editor(path);
    const Bytes title = StringValue(u"New Title", false);
    // Each index is looked up just before it is used, so the steps don't depend on indices staying
    // the same after a deletion.
    EXPECT_EQ(editor.header().ModifyAttribute(0, editor.Indices(u"Title").at(0), AttrDataType::String, 0, title.data(),
                                              static_cast<uint32_t>(title.size())),
              S_OK);
    EXPECT_EQ(editor.header().DeleteAttribute(0, editor.Indices(u"Author").at(0)), S_OK);
    EXPECT_EQ(editor.header().DeleteAttribute(0, editor.Indices(u"WM/Genre").at(0)), S_OK);
    EXPECT_EQ(editor.editor().Flush(), S_OK);
  }
  Editor reopened(path);
  EXPECT_EQ(reopened.Find(u"Title")->value, StringValue(u"New Title"));
  EXPECT_FALSE(reopened.Find(u"Author").has_value());
  EXPECT_FALSE(reopened.Find(u"WM/Genre").has_value());
  // The album wasn't touched, so it must come through the rewrite of the header unchanged.
  EXPECT_EQ(reopened.Find(u"WM/AlbumTitle")->value, StringValue(u"Mono Album"));

  const auto tags = testsupport::ProbeTags(path);
  EXPECT_EQ(tags.at("title"), "New Title");
  EXPECT_EQ(tags.count("artist"), 0u);
  EXPECT_EQ(tags.count("genre"), 0u);
  EXPECT_EQ(tags.at("album"), "Mono Album");
  EXPECT_EQ(tags.at("comment"), "Mono description");
  EXPECT_TRUE(testsupport::AudioDecodes(path));
}

// Mutagen keeps a name's first value in the extended content description
// and the others in the metadata library, which it writes first in the file.
// The values are listed in mutagen's order, and a flush stores them so that
// they come back in it.
TEST_F(MetadataEditorTest, ValuesOfOneNameKeepTheirOrderThroughAFlush) {
  const std::string path = dir_.File("two_albums.wma");
  ASSERT_TRUE(testsupport::wma::CopyWithValues(Fixture("wmav2_stereo_44100.wma"), path, "WM/AlbumTitle",
                                                      {"First", "Second"}));
  const std::string bytes = testsupport::ReadFileBytes(path);
  // Finds the position of a text in the raw file by its UTF-16 bytes. The null is left out so that
  // the search doesn't depend on how the value is terminated.
  auto at = [&bytes](std::u16string_view text) {
    const Bytes value = StringValue(text, false);
    return bytes.find(std::string(value.begin(), value.end()));
  };
  // Confirms the starting point: the second value really stands earlier in the file, so listing in
  // plain file order would give the wrong result below.
  ASSERT_LT(at(u"Second"), at(u"First"));

  auto values = [](Editor& editor) {
    std::vector<Bytes> found;
    for (uint16_t index : editor.Indices(u"WM/AlbumTitle")) found.push_back(editor.At(index).value);
    return found;
  };
  {
    Editor editor(path);
    EXPECT_EQ(values(editor), (std::vector<Bytes>{StringValue(u"First"), StringValue(u"Second")}));
    const Bytes edited = StringValue(u"Edited", false);
    // back() is the later of the two values. Changing it must replace that value in place, without
    // moving it ahead of "First".
    EXPECT_EQ(editor.header().ModifyAttribute(0, editor.Indices(u"WM/AlbumTitle").back(), AttrDataType::String, 0,
                                              edited.data(), static_cast<uint32_t>(edited.size())),
              S_OK);
    EXPECT_EQ(editor.editor().Flush(), S_OK);
  }
  Editor reopened(path);
  EXPECT_EQ(values(reopened), (std::vector<Bytes>{StringValue(u"First"), StringValue(u"Edited")}));
  // The expected order is the reverse of the editor's, since 'Edited' is still met before 'First'
  // when the file is read after the flush. The inner quotes are part of the strings that the
  // helper returns.
  EXPECT_EQ(testsupport::wma::MutagenValues(path, "WM/AlbumTitle"),
            (std::vector<std::string>{"'Edited'", "'First'"}));
}

// The content description and the extended content description give a
// value 16 bits of length, its terminating null included. A longer extended
// value is stored whole in the metadata library; a longer content field has
// no such place and is refused, the file left as it was. Nothing is ever cut
// or wrapped into its neighbours.
TEST_F(MetadataEditorTest, ValuesLongerThanSixteenBitLengthsAreStoredWholeOrRefused) {
  // The limit lies between 32766 and 32767 units. With the null, 32766 units take 32767 * 2 =
  // 65534 bytes, which fits in 16 bits; 32767 take 65536, which would wrap to 0.
  const struct {
    std::u16string name;
    std::string probeKey;
    size_t units;
    bool stored;
  } cases[] = {
      {u"Title", "title", 32766, true},          {u"Title", "title", 32767, false},
      {u"Title", "title", 33000, false},         {u"Description", "comment", 40000, false},
      {u"Copyright", "copyright", 32767, false}, {u"WM/Lyrics", "", 40000, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name.begin(), c.name.end()) + " of " + std::to_string(c.units));
    // Each case must start from the unmodified fixture, not from the previous case's result.
    // Removing a file that doesn't exist yet, as in the first round, is not an error.
    std::filesystem::remove(dir_.File("wmav1_mono_22050.wma"));
    const std::string path = Copy("wmav1_mono_22050.wma");
    const std::string before = testsupport::ReadFileBytes(path);
    const std::u16string longText(c.units, u'B');
    {
      Editor editor(path);
      const Bytes value = StringValue(longText, false);
      const Bytes artist = StringValue(u"Artist", false);
      const auto indices = editor.Indices(c.name);
      uint16_t added = 0;
      // A field the fixture already has is modified and an absent one is added, so the length
      // limit is checked on both ways in. The refusal comes from this call, not later from the
      // flush.
      const HRESULT set =
          indices.empty() ? editor.header().AddAttribute(0, c.name.c_str(), &added, AttrDataType::String, 0,
                                                         value.data(), static_cast<uint32_t>(value.size()))
                          : editor.header().ModifyAttribute(0, indices[0], AttrDataType::String, 0, value.data(),
                                                            static_cast<uint32_t>(value.size()));
      EXPECT_EQ(set, c.stored ? S_OK : E_INVALIDARG);
      // A second change is made only when the long value was accepted. In a refused case nothing
      // is pending, so the file can be compared with its first bytes.
      if (c.stored) {
        EXPECT_EQ(editor.header().ModifyAttribute(0, editor.Indices(u"Author").at(0), AttrDataType::String, 0,
                                                  artist.data(), static_cast<uint32_t>(artist.size())),
                  S_OK);
      }
      EXPECT_EQ(editor.editor().Flush(), S_OK);
    }
    if (!c.stored) {
      EXPECT_TRUE(testsupport::ReadFileBytes(path) == before);
      continue;
    }
    Editor reopened(path);
    ASSERT_TRUE(reopened.Find(c.name).has_value());
    EXPECT_TRUE(reopened.Find(c.name)->value == StringValue(longText));
    EXPECT_EQ(reopened.Find(u"Author")->value, StringValue(u"Artist"));
    EXPECT_FALSE(reopened.Find(u"Copyright").has_value());

    std::map<std::string, std::string> expected{{"artist", "Artist"}, {"album", "Mono Album"},
                                                {"title", "Mono Title"}, {"comment", "Mono description"}};
    // Replaces the fixture's own text for the field under test. A case without a probeKey is
    // checked through the reopened editor alone.
    if (!c.probeKey.empty()) expected[c.probeKey] = std::string(c.units, 'B');
    const auto tags = testsupport::ProbeTags(path);
    for (const auto& [key, value] : expected) {
      const auto found = tags.find(key);
      // Compared without printing texts of 40,000 letters.
      EXPECT_TRUE(found != tags.end() && found->second == value)
          << key << ": " << (found != tags.end() ? found->second.substr(0, 40) + "... of " + std::to_string(found->second.size()) : "(none)");
    }
    EXPECT_EQ(tags.count("copyright"), 0u);
    EXPECT_TRUE(testsupport::AudioDecodes(path));
  }
}

// A name's length is 16 bits in every object that holds attributes: a
// longer one is refused at once and never reaches the file.
TEST_F(MetadataEditorTest, RefusesANameLongerThanItsLengthField) {
  const std::string path = Copy("wmav1_mono_22050.wma");
  const std::string before = testsupport::ReadFileBytes(path);
  Editor editor(path);
  const Bytes value = StringValue(u"v", false);
  uint16_t added = 0;
  // The null counts towards the length here too: 32766 units and the null make 65534 bytes, the
  // longest that fits, while one unit more makes 65536.
  const std::u16string longest(32766, u'n');
  const std::u16string tooLong(32767, u'n');
  EXPECT_EQ(editor.header().AddAttribute(0, tooLong.c_str(), &added, AttrDataType::String, 0, value.data(), 2),
            E_INVALIDARG);
  // After the refusal the flush has nothing to write, which proves that the long name wasn't kept
  // as a pending change. The same editor then accepts the longest valid name and flushes again.
  EXPECT_EQ(editor.editor().Flush(), S_OK);
  EXPECT_EQ(testsupport::ReadFileBytes(path), before);
  EXPECT_EQ(editor.header().AddAttribute(0, longest.c_str(), &added, AttrDataType::String, 0, value.data(), 2), S_OK);
  EXPECT_EQ(editor.editor().Flush(), S_OK);
  Editor reopened(path);
  EXPECT_EQ(reopened.Find(longest)->value, StringValue(u"v"));
}

TEST_F(MetadataEditorTest, ChangesWithoutFlushLeaveTheFileAlone) {
  const std::string path = Copy("wmav1_mono_22050.wma");
  const std::string before = testsupport::ReadFileBytes(path);
  {
    Editor editor(path);
    EXPECT_EQ(editor.header().DeleteAttribute(0, editor.Indices(u"Title").at(0)), S_OK);
    EXPECT_EQ(editor.editor().Close(), S_OK);
    // Close drops the pending deletion, and a later Flush can't bring it back because no file is
    // open any more.
    EXPECT_EQ(editor.editor().Flush(), E_UNEXPECTED);
  }
  EXPECT_EQ(testsupport::ReadFileBytes(path), before);
}

TEST_F(MetadataEditorTest, FlushRefusesAReadOnlyFileAndLeavesItWhole) {
  const std::string path = Copy("wmav1_mono_22050.wma");
  const std::string before = testsupport::ReadFileBytes(path);
  // Removes write permission but leaves the file readable, so opening it and deleting in memory
  // still work and the refusal comes at the flush. Replacing a file by renaming depends on the
  // directory's permissions, so that way of writing wouldn't fail by itself.
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  Editor editor(path);
  EXPECT_EQ(editor.header().DeleteAttribute(0, editor.Indices(u"Title").at(0)), S_OK);
  EXPECT_EQ(editor.editor().Flush(), E_ACCESSDENIED);
  EXPECT_EQ(testsupport::ReadFileBytes(path), before);
  // A refused flush must not leave a "~" file behind either.
  EXPECT_FALSE(std::filesystem::exists(path + "~"));
}

}  // namespace
