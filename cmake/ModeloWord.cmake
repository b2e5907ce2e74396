# Makes a Word document (.docx) from the body of its main text:
#   cmake -DCORPO=<body .xml> -DSAIDA=<.docx> -DTRABALHO=<work folder> -P ModeloWord.cmake
# The body is WordprocessingML (paragraphs and tables); the package parts
# around it are the same for every template.
file(REMOVE_RECURSE ${TRABALHO})
file(MAKE_DIRECTORY ${TRABALHO}/_rels ${TRABALHO}/word)
file(READ ${CORPO} corpo)
file(WRITE ${TRABALHO}/[Content_Types].xml
"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>
<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">\
<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>\
<Default Extension=\"xml\" ContentType=\"application/xml\"/>\
<Override PartName=\"/word/document.xml\" \
ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>
")
file(WRITE ${TRABALHO}/_rels/.rels
"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>
<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\
<Relationship Id=\"rId1\" \
Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" \
Target=\"word/document.xml\"/></Relationships>
")
file(WRITE ${TRABALHO}/word/document.xml
"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>
<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>${corpo}\
<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/>\
<w:pgMar w:top=\"1134\" w:right=\"1134\" w:bottom=\"1134\" w:left=\"1134\" w:header=\"709\" w:footer=\"709\" w:gutter=\"0\"/>\
</w:sectPr></w:body></w:document>
")
get_filename_component(saida ${SAIDA} ABSOLUTE)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${saida}.novo --format=zip --mtime=2020-01-01
    [Content_Types].xml _rels/.rels word/document.xml
  WORKING_DIRECTORY ${TRABALHO} RESULT_VARIABLE r)
if(NOT r EQUAL 0)
  message(FATAL_ERROR "Não foi possível criar ${SAIDA}")
endif()
file(RENAME ${saida}.novo ${saida})
