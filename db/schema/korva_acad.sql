-- KORVA_ACAD: the academy: people, courses, grades and enrolments.
-- Each table once, with every column; the schema's sequences, indexes and first rows follow.

-- Academic enrolments (titles of origin C).
CREATE TABLE KORVA_ACAD.CURSO (
    ID_CURSO       NUMBER(10) PRIMARY KEY,
    CODIGO_EMPRESA NUMBER(5),
    DESCRICAO      VARCHAR2(100)
);

-- The grades of a course.
CREATE TABLE KORVA_ACAD.SERIE (
    ID_SERIE NUMBER(10) PRIMARY KEY,
    ID_CURSO NUMBER(10)
);

-- People of the academy.
CREATE TABLE KORVA_ACAD.PESSOA (
    ID_PESSOA NUMBER(10) PRIMARY KEY,
    NOME      VARCHAR2(100)
);

-- Enrolments of a person in a grade, with the contracting person, year and state.
CREATE TABLE KORVA_ACAD.MATRICULA (
    ID_MATRICULA          NUMBER(10) PRIMARY KEY,
    ID_SERIE              NUMBER(10),
    ID_PESSOA             NUMBER(10),
    ID_PESSOA_CONTRATANTE NUMBER(10),
    ANO                   NUMBER(4),
    SITUACAO              VARCHAR2(20)
);
