// A gMock stand-in for IDwApi, for tests of code that talks to the document API through it
// (the document layer reads failure codes from it that the real stand-in cannot be made to
// give).
#pragma once

#include <gmock/gmock.h>

#include "dwobject/IDwApi.h"

namespace veskolm::testing {

// The constructor and destructor are defined in MockDwApi.cpp, so the mock's vtable and its
// 135 mocked members are compiled once there instead of in every test file that includes this.
class MockDwApi : public dwobject::IDwApi {
 public:
  // Takes no arguments, which the nice and strict forms below rely on: the gMock wrappers they
  // derive from build this class with its default constructor.
  MockDwApi();
  // gMock checks expectations as the mock is destroyed, so an EXPECT_CALL that was never met is
  // reported here, also when the object is deleted through an IDwApi pointer. A mock that outlives
  // its test is checked too late to fail the right one.
  ~MockDwApi() override;
  // The `override` in each entry makes the compiler compare it with IDwApi, so a signature changed
  // there has to be changed here in the same way. A void method without an action simply returns.
  // The entries share no state: a call to one never changes what another answers.
  MOCK_METHOD(void, OpenXdw, (const std::string&, int), (override));
  MOCK_METHOD(void, AddAnnotation, (int, int, int, int), (override));
  MOCK_METHOD(void, SetAnnotationAttribute, (const std::string&, int, const std::string&), (override));
  MOCK_METHOD(void, SaveDocument, (), (override));
  // Answers 0, gMock's default for int, until a test scripts it. To let a first step pass and a
  // second fail, chain the answers: WillOnce(Return(0)) and then WillOnce(Return(-1)) expects
  // exactly two calls, and a third fails the test.
  MOCK_METHOD(int, GetError, (), (override));
  // Answers an empty string by default and is not tied to GetError, so a test of code that reads
  // both has to script both.
  MOCK_METHOD(std::string, GetErrorMessage, (), (override));
  MOCK_METHOD(void, SetAnnotationRect, (int, int), (override));
  MOCK_METHOD(void, SetAnnotationBitmap, (const std::string&), (override));
  MOCK_METHOD(void, SetAnnotationPosition, (int, int), (override));
  MOCK_METHOD(void, SetAnnotationSize, (int, int), (override));
  MOCK_METHOD(void, RemoveAnnotation, (), (override));
  MOCK_METHOD(void, ShowOrHideAnnotations, (int), (override));
  // Does not give back what SetAnnotationHandle was passed. For a round trip, save the argument
  // there with SaveArg<0>(&handle) and answer here with ReturnPointee(&handle), which reads the
  // variable at each call; Return(handle) would keep the value it had when the test was set up.
  MOCK_METHOD(std::int32_t, AnnotationHandle, (), (override));
  MOCK_METHOD(void, SetAnnotationHandle, (std::int32_t), (override));
  // The getters after this answer their scripted values whether or not this call came first. A
  // test that cares about the order has to demand it with InSequence or After.
  MOCK_METHOD(void, GetDocumentInformation, (), (override));
  MOCK_METHOD(int, GetDocInfoPages, (), (override));
  MOCK_METHOD(int, GetDocInfoVersion, (), (override));
  MOCK_METHOD(int, GetDocInfoOriginalData, (), (override));
  MOCK_METHOD(int, GetDocInfoDocType, (), (override));
  MOCK_METHOD(int, GetDocInfoPermission, (), (override));
  MOCK_METHOD(int, GetDocInfoShowAnnotations, (), (override));
  MOCK_METHOD(int, GetDocInfoDocuments, (), (override));
  MOCK_METHOD(int, GetDocInfoBinderColor, (), (override));
  MOCK_METHOD(int, GetDocInfoBinderSize, (), (override));
  // The page number arrives only here, as the getters below take no argument. For answers that
  // differ by page, let an action on this call set a variable, say 100 for page 1 and 200 for page
  // 2, and let the getter read it through ReturnPointee.
  MOCK_METHOD(void, GetPageInformation, (int), (override));
  MOCK_METHOD(int, GetPageInfoWidth, (), (override));
  MOCK_METHOD(int, GetPageInfoHeight, (), (override));
  MOCK_METHOD(int, GetPageInfoPageType, (), (override));
  MOCK_METHOD(int, GetPageInfoHorRes, (), (override));
  MOCK_METHOD(int, GetPageInfoVerRes, (), (override));
  MOCK_METHOD(int, GetPageInfoCompressType, (), (override));
  MOCK_METHOD(int, GetPageInfoAnnotations, (), (override));
  // The three integers convert to each other silently, so swapped arguments still compile. Expect
  // three different values rather than wildcards to catch a swap.
  MOCK_METHOD(void, GetAnnotationInformation, (int, std::int32_t, int), (override));
  MOCK_METHOD(std::int32_t, GetAnnoInfoAnnotationHandle, (), (override));
  MOCK_METHOD(int, GetAnnoInfoHorPos, (), (override));
  MOCK_METHOD(int, GetAnnoInfoVerPos, (), (override));
  MOCK_METHOD(int, GetAnnoInfoWidth, (), (override));
  MOCK_METHOD(int, GetAnnoInfoHeight, (), (override));
  MOCK_METHOD(int, GetAnnoInfoAnnotationType, (), (override));
  MOCK_METHOD(int, GetAnnoInfoChildAnnotations, (), (override));
  // To answer by name, give ON_CALL a string matcher. gMock tries the newest matching rule first,
  // so set the general answer before the particular ones.
  MOCK_METHOD(std::string, GetAnnotationAttribute, (const std::string&), (override));
  MOCK_METHOD(void, SetImageTiff, (const std::string&, int), (override));
  MOCK_METHOD(void, SetImageJpeg, (const std::string&), (override));
  // A mocked call touches no disk. When the code under test goes on to read a file named in the
  // arguments, the test's action has to write it.
  MOCK_METHOD(void, ConvertPageToImageFile, (int, const std::string&, int, int, const std::string&), (override));
  // With this many parameters, EXPECT_CALL(mock, SetXdwCreateOption) without an argument list
  // accepts any arguments. That works because each name is mocked only once in this class, with no
  // overloads to tell apart.
  MOCK_METHOD(void, SetXdwCreateOption, (const std::string&, const std::string&, int, int, int, int, int), (override));
  MOCK_METHOD(void, CreateXdwFromImageFile, (const std::string&, const std::string&), (override));
  MOCK_METHOD(void, BeginCreationFromAppFile, (const std::string&, const std::string&, std::int32_t), (override));
  MOCK_METHOD(void, EndCreationFromAppFile, (), (override));
  // Repeats 0 when unscripted, so code that loops until it sees another value would not end; give
  // such a test a WillOnce chain that reaches the final value.
  MOCK_METHOD(int, GetStatusCreationFromAppFile, (), (override));
  MOCK_METHOD(void, CancelCreationFromAppFile, (), (override));
  MOCK_METHOD(std::string, GetInformation, (int), (override));
  MOCK_METHOD(void, ApplyOcr, (int), (override));
  MOCK_METHOD(void, SetOcrOption, (const std::string&, const std::string&, int, int, const std::string&, const std::string&, int, int), (override));
  MOCK_METHOD(std::string, GetPageTextToMemory, (int), (override));
  MOCK_METHOD(void, ProtectDocument, (const std::string&, const std::string&, int, int, const std::string&, const std::string&, const std::string&), (override));
  MOCK_METHOD(void, AddFile, (const std::string&), (override));
  MOCK_METHOD(void, ClearFileList, (), (override));
  MOCK_METHOD(void, MergeXdwFiles, (const std::string&), (override));
  MOCK_METHOD(void, GetPage, (int, const std::string&), (override));
  MOCK_METHOD(void, InsertDocument, (int, const std::string&), (override));
  MOCK_METHOD(void, RotatePage, (int, int), (override));
  MOCK_METHOD(void, RotatePageAuto, (int), (override));
  // A nice mock lets this call, or its absence, pass in silence; a test that needs it to happen
  // must state an EXPECT_CALL.
  MOCK_METHOD(void, Finalize, (), (override));
  MOCK_METHOD(void, ConvertPageToImageFileEx, (int, const std::string&, int, int, int, int, int, int), (override));
  // Unscripted, the handle is 0. No memory stands behind a scripted one either: what GlobalLock
  // returns for it is scripted separately.
  MOCK_METHOD(std::int32_t, ConvertPageToImageHandle, (int, int, int), (override));
  MOCK_METHOD(void, GlobalFree, (std::int32_t), (override));
  MOCK_METHOD(int, GetBitmapWidth, (), (override));
  MOCK_METHOD(int, GetBitmapHeight, (), (override));
  MOCK_METHOD(void, ConvertPageToThumbnailImageFile, (int, const std::string&), (override));
  MOCK_METHOD(void, SetUserAttribute, (const std::string&, const std::string&), (override));
  MOCK_METHOD(std::string, GetUserAttribute, (const std::string&), (override));
  MOCK_METHOD(void, SetDocumentAttribute, (const std::string&, const std::string&, int), (override));
  MOCK_METHOD(void, DeleteDocumentAttribute, (const std::string&, int), (override));
  MOCK_METHOD(void, DeleteUserAttribute, (const std::string&), (override));
  MOCK_METHOD(std::string, GetDocumentAttribute, (const std::string&), (override));
  MOCK_METHOD(int, GetDocumentAttributeType, (), (override));
  MOCK_METHOD(void, SetAnnotationLine, (int, int), (override));
  MOCK_METHOD(void, DeletePage, (int), (override));
  MOCK_METHOD(void, SetImagePdf, (const std::string&, const std::string&, int), (override));
  MOCK_METHOD(int, GetPageInfoDegree, (), (override));
  MOCK_METHOD(int, GetPageInfoOrgWidth, (), (override));
  MOCK_METHOD(int, GetPageInfoOrgHeight, (), (override));
  MOCK_METHOD(int, GetPageInfoOrgHorRes, (), (override));
  MOCK_METHOD(int, GetPageInfoOrgVerRes, (), (override));
  MOCK_METHOD(int, GetPageInfoImageWidth, (), (override));
  MOCK_METHOD(int, GetPageInfoImageHeight, (), (override));
  MOCK_METHOD(void, GetPageInformationEx, (int), (override));
  MOCK_METHOD(void, ApplyOcrV7, (int), (override));
  // Eleven parameters, while SetOcrOptionV9 has ten, with one string fewer before the last
  // integer. An expectation therefore cannot be moved from one to the other by changing the name
  // alone.
  MOCK_METHOD(void, SetOcrOptionV7, (const std::string&, const std::string&, int, const std::string&, const std::string&, int, int, int, const std::string&, const std::string&, int), (override));
  // Four values of one type: expect four different numbers, such as 1, 2, 3, 4, since 0, 0, 10, 10
  // would hide a swap within either pair.
  MOCK_METHOD(void, SetOcrOptionV7AddRect, (std::int32_t, std::int32_t, std::int32_t, std::int32_t), (override));
  MOCK_METHOD(void, SetOcrOptionV7ClearRect, (), (override));
  MOCK_METHOD(void, CreateBinder, (const std::string&), (override));
  MOCK_METHOD(void, InsertDocumentToBinder, (const std::string&, const std::string&, int), (override));
  MOCK_METHOD(void, GetPageColorInformation, (int), (override));
  MOCK_METHOD(int, GetPageInfoColor, (), (override));
  MOCK_METHOD(int, GetPageInfoImageDepth, (), (override));
  MOCK_METHOD(std::int32_t, DocumentHandle, (), (override));
  MOCK_METHOD(void, SetDocumentHandle, (std::int32_t), (override));
  MOCK_METHOD(void, CloseXdw, (), (override));
  MOCK_METHOD(void, GetImageInformation, (const std::string&), (override));
  MOCK_METHOD(std::int32_t, GetImageInfoWidth, (), (override));
  MOCK_METHOD(std::int32_t, GetImageInfoHeight, (), (override));
  MOCK_METHOD(float, GetImageInfoHorizontalResolution, (), (override));
  MOCK_METHOD(float, GetImageInfoVerticalResolution, (), (override));
  MOCK_METHOD(void, SucceedAttribute, (const std::string&, int, int), (override));
  MOCK_METHOD(void, CreateXdwFromImagePdfFile, (const std::string&, const std::string&), (override));
  MOCK_METHOD(void, SetXdwCreateOptionEx2, (const std::string&, const std::string&, int, int, int, int, int, int, const std::string&), (override));
  MOCK_METHOD(std::string, GetDocumentNameInBinder, (int), (override));
  MOCK_METHOD(void, GetDocumentFromBinder, (int, const std::string&), (override));
  MOCK_METHOD(void, GetDocumentInformationInBinder, (int), (override));
  MOCK_METHOD(void, DeleteDocumentInBinder, (int), (override));
  MOCK_METHOD(std::string, FindTextEx, (int, const std::string&, int, int, int), (override));
  MOCK_METHOD(void, ReducePageNoise, (int, int), (override));
  MOCK_METHOD(void, SetAnnotationFusen, (int, int), (override));
  MOCK_METHOD(void, AddAnnotationOnParentAnnotation, (int, std::int32_t, int, int), (override));
  MOCK_METHOD(void, GetOriginalDataInformation, (int), (override));
  MOCK_METHOD(int, GetOrgDataInfoDataSize, (), (override));
  MOCK_METHOD(std::int32_t, GetOrgDataInfoDate, (), (override));
  MOCK_METHOD(std::string, GetOrgDataInfoName, (), (override));
  MOCK_METHOD(void, GetOriginalData, (int, const std::string&), (override));
  MOCK_METHOD(void, InsertOriginalData, (int, const std::string&), (override));
  MOCK_METHOD(void, DeleteOriginalData, (int), (override));
  MOCK_METHOD(void, SetOcrTextInfo, (int, int, std::int32_t, const std::string&), (override));
  MOCK_METHOD(void, SetOcrTextInfoAddRect, (std::int32_t, std::int32_t, std::int32_t, std::int32_t), (override));
  MOCK_METHOD(void, SetOcrTextInfoClearRect, (), (override));
  MOCK_METHOD(void, SetOcrData, (int), (override));
  MOCK_METHOD(void, AddAnnotationFromAnnFile, (const std::string&, int, int, std::int32_t, int, int), (override));
  MOCK_METHOD(void, ApplyOcrV9, (int), (override));
  MOCK_METHOD(void, SetOcrOptionV9, (const std::string&, const std::string&, int, const std::string&, const std::string&, int, int, int, const std::string&, int), (override));
  MOCK_METHOD(void, SetOcrOptionV9AddRect, (std::int32_t, std::int32_t, std::int32_t, std::int32_t), (override));
  MOCK_METHOD(void, SetOcrOptionV9ClearRect, (), (override));
  // This and IsEnabledForOcr answer 0 by default, so code that branches on them takes its zero
  // branch in a test that scripts neither.
  MOCK_METHOD(std::int32_t, CheckVersion, (int, int, int), (override));
  MOCK_METHOD(std::int32_t, IsEnabledForOcr, (), (override));
  // By default returns null and leaves the size unwritten. A useful script does both, for three
  // bytes DoAll(SetArgPointee<1>(3), Return(buffer)), where index 1 is the second parameter. Only
  // the pointer is handed out, so the buffer must live as long as the code reads it.
  MOCK_METHOD(const unsigned char*, GlobalLock, (std::int32_t, std::size_t*), (override));
  MOCK_METHOD(void, GlobalUnlock, (std::int32_t), (override));
};

// The nice and strict forms, compiled once like the mock itself; use these rather than
// ::testing::NiceMock<MockDwApi>, which would compile the whole mock again in each file.
class NiceMockDwApi : public ::testing::NiceMock<MockDwApi> {
 public:
  // Silences only the warning for calls with no expectation; they still return gMock's defaults.
  // Once a method has an EXPECT_CALL, a call whose arguments do not match it fails here too.
  NiceMockDwApi();
  ~NiceMockDwApi() override;
};

// A call to a method without an EXPECT_CALL fails the test, and ON_CALL alone does not permit it,
// as it only sets the answer. New mocked methods belong in MockDwApi, so that all three forms have
// them.
class StrictMockDwApi : public ::testing::StrictMock<MockDwApi> {
 public:
  StrictMockDwApi();
  ~StrictMockDwApi() override;
};

}  // namespace veskolm::testing
