# The paper dictionary: checked from its source and shipped as paper.dic.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(PC_PAPER_DIC ${CMAKE_BINARY_DIR}/data/paper.dic CACHE INTERNAL "The shipped paper dictionary")
add_custom_command(
  OUTPUT ${PC_PAPER_DIC}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/paper/build_paper_dic.py
          ${CMAKE_CURRENT_SOURCE_DIR}/paper/papers.txt ${PC_PAPER_DIC}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/paper/build_paper_dic.py ${CMAKE_CURRENT_SOURCE_DIR}/paper/papers.txt
  COMMENT "Checking and writing the paper dictionary")
add_custom_target(paper_dic ALL DEPENDS ${PC_PAPER_DIC})
