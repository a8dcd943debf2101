-- A schema whose rows should agree with themselves by their columns'
-- names, where no CHECK speaks: e-mail addresses and logins of the row's
-- names, full names of first and last names, ages of birth dates, and a
-- city, region, country and currency of one country (also when the
-- country comes from a parent row; one place of Brazil for Portuguese
-- names). Run by isql-fb on a new database.
set sql dialect 3;

CREATE TABLE NATION (
    CODE CHAR(2) NOT NULL PRIMARY KEY,
    NAME VARCHAR(40)
);
INSERT INTO NATION VALUES ('US', 'USA');
INSERT INTO NATION VALUES ('GB', 'England');
INSERT INTO NATION VALUES ('JP', 'Japan');
INSERT INTO NATION VALUES ('AT', 'Austria');
INSERT INTO NATION VALUES ('XX', 'Atlantis');
COMMIT;

CREATE TABLE MEMBER (
    ID INTEGER NOT NULL PRIMARY KEY,
    FIRST_NAME VARCHAR(30) NOT NULL,
    LAST_NAME VARCHAR(30) NOT NULL,
    FULL_NAME VARCHAR(61),
    EMAIL VARCHAR(60) NOT NULL UNIQUE,
    LOGIN VARCHAR(12),
    BIRTH_DATE DATE,
    AGE SMALLINT,
    CITY VARCHAR(30),
    STATE VARCHAR(2),
    COUNTRY VARCHAR(30),
    CURRENCY CHAR(3),
    ADDRESS VARCHAR(60)
);

CREATE TABLE CLIENT (
    ID INTEGER NOT NULL PRIMARY KEY,
    NAME VARCHAR(40) NOT NULL,
    EMAIL VARCHAR(24),
    CITY VARCHAR(25),
    STATE_PROVINCE VARCHAR(15),
    COUNTRY_CODE CHAR(2) REFERENCES NATION (CODE),
    CURRENCY_CODE VARCHAR(3)
);

CREATE TABLE SHIPMENT (
    ID INTEGER NOT NULL PRIMARY KEY,
    SHIP_CITY VARCHAR(30),
    SHIP_COUNTRY VARCHAR(30),
    BILL_CITY VARCHAR(30),
    BILL_COUNTRY VARCHAR(30)
);

-- Brazil: a customer's city, state, state code and country are one place
-- of Brazil, as its columns' names are Portuguese. LUGAR is for the test:
-- it holds Brazil's place list (places-br.txt) to check the rows against.
CREATE TABLE CLIENTE (
    ID INTEGER NOT NULL PRIMARY KEY,
    NOME VARCHAR(60),
    ENDERECO VARCHAR(60),
    BAIRRO VARCHAR(40),
    CIDADE VARCHAR(40),
    ESTADO VARCHAR(30),
    UF CHAR(2),
    PAIS VARCHAR(20),
    CEP CHAR(9),
    TELEFONE VARCHAR(15)
);

CREATE TABLE LUGAR (
    CIDADE VARCHAR(40) NOT NULL,
    ESTADO VARCHAR(30) NOT NULL,
    UF CHAR(2) NOT NULL
);

-- An order's lines ship on or after the order's date, which only the
-- columns' names say.
CREATE TABLE PURCHASE (
    ID INTEGER NOT NULL PRIMARY KEY,
    ORDER_DATE DATE NOT NULL
);

CREATE TABLE PURCHASE_LINE (
    ID INTEGER NOT NULL PRIMARY KEY,
    PURCHASE_ID INTEGER NOT NULL REFERENCES PURCHASE (ID),
    SHIP_DATE DATE,
    DELIVERY_DATE TIMESTAMP
);
