-- The saved queries of an order-entry database: joins in parentheses, # dates, IIf and Nz,
-- crosstabs, parameter queries, form references, action queries and table definitions.
@@@@
SELECT [Customers].[CustomerID], [Customers].[Company Name], [Customers].[City]
FROM [Customers]
WHERE [Customers].[Country] = "Germany"
ORDER BY [Customers].[Company Name];
SELECT DISTINCTROW [Orders].[OrderID], [Orders].[Order Date], [Customers].[Company Name]
FROM [Customers] INNER JOIN [Orders] ON [Customers].[CustomerID] = [Orders].[CustomerID]
WHERE [Orders].[Order Date] BETWEEN #1/1/2023# AND #12/31/2023#;
SELECT Orders.OrderID, Customers.CompanyName, Employees.LastName, Shippers.CompanyName AS Shipper
FROM ((Orders INNER JOIN Customers ON Orders.CustomerID = Customers.CustomerID)
INNER JOIN Employees ON Orders.EmployeeID = Employees.EmployeeID)
LEFT JOIN Shippers ON Orders.ShipVia = Shippers.ShipperID;
SELECT TOP 10 Products.ProductName, Products.UnitPrice FROM Products ORDER BY Products.UnitPrice DESC;
SELECT TOP 5 PERCENT * FROM [Order Details] ORDER BY Quantity DESC;
SELECT ProductName, IIf([UnitsInStock] < [ReorderLevel], "Reorder", "OK") AS StockState, Nz([Discount], 0) AS Disc
FROM Products;
SELECT OrderID, Format([OrderDate], "yyyy-mm") AS OrderMonth, DateDiff("d", [OrderDate], [ShippedDate]) AS DaysToShip
FROM Orders WHERE ShippedDate Is Not Null;
SELECT Customers.Country, Count(*) AS NumCustomers FROM Customers GROUP BY Customers.Country HAVING Count(*) > 5;
@@@@
SELECT [First Name] & " " & [Last Name] AS FullName, Len([Notes]) AS NoteLen FROM Employees WHERE [Last Name] Like "S*";
SELECT OrderID FROM Orders WHERE OrderDate >= DateAdd("m", -3, Date()) AND Freight > 50;
SELECT * FROM Orders WHERE CustomerID IN (SELECT CustomerID FROM Customers WHERE Region Is Null);
TRANSFORM Sum([Order Details].Quantity) AS SumOfQuantity
SELECT Products.ProductName
FROM Products INNER JOIN [Order Details] ON Products.ProductID = [Order Details].ProductID
GROUP BY Products.ProductName
PIVOT Format([Order Details].OrderDate, "mmm") IN ("Jan", "Feb", "Mar");
TRANSFORM Count(Orders.OrderID) AS CountOfOrderID
SELECT Orders.EmployeeID FROM Orders GROUP BY Orders.EmployeeID PIVOT Year([OrderDate]);
PARAMETERS [Start Date] DateTime, [End Date] DateTime;
SELECT Orders.OrderID, Orders.OrderDate FROM Orders WHERE Orders.OrderDate Between [Start Date] And [End Date];
PARAMETERS [Enter Country] Text ( 255 );
@@@@
SELECT * FROM Customers WHERE Country = [Enter Country];
SELECT Customers.CompanyName FROM Customers WHERE Customers.CustomerID = [Forms]![frmOrders]![cboCustomer];
INSERT INTO [Customers Archive] ( CustomerID, CompanyName, Country )
SELECT Customers.CustomerID, Customers.CompanyName, Customers.Country FROM Customers WHERE Customers.Active = False;
INSERT INTO Shippers ( CompanyName, Phone ) VALUES ("Speedy Express", "(503) 555-9831");
UPDATE Products SET Products.UnitPrice = [UnitPrice]*1.05 WHERE Products.CategoryID = 2;
UPDATE Orders INNER JOIN Customers ON Orders.CustomerID = Customers.CustomerID SET Orders.ShipCountry = [Customers].[Country] WHERE Orders.ShipCountry Is Null;
DELETE * FROM [Order Details] WHERE OrderID IN (SELECT OrderID FROM Orders WHERE OrderDate < #1/1/2000#);
DELETE Orders.* FROM Orders WHERE Orders.Cancelled = True;
@@@@
SELECT Products.* INTO [Products Backup] FROM Products;
SELECT CustomerID, CompanyName FROM Customers UNION SELECT SupplierID, CompanyName FROM Suppliers ORDER BY CompanyName;
SELECT CustomerID FROM Customers UNION ALL SELECT CustomerID FROM [Old Customers];
SELECT Employees.LastName, Supervisors.LastName AS Supervisor FROM Employees LEFT JOIN Employees AS Supervisors ON Employees.ReportsTo = Supervisors.EmployeeID;
SELECT Sum(IIf([Discontinued], 1, 0)) AS Discontinued, Sum(IIf([Discontinued], 0, 1)) AS Current FROM Products;
SELECT OrderID, Switch([Freight] < 10, "Low", [Freight] < 100, "Mid", True, "High") AS FreightBand FROM Orders;
SELECT DLookUp("CompanyName", "Customers", "CustomerID='" & [CustomerID] & "'") AS Cust FROM Orders;
SELECT Avg(UnitPrice) AS AvgPrice, Min(UnitPrice) AS MinPrice, Max(UnitPrice) AS MaxPrice, StDev(UnitPrice) AS SD FROM Products;
@@@@
SELECT * FROM Orders WHERE Year([OrderDate]) = 2024 AND Month([OrderDate]) IN (1, 2, 3);
SELECT * FROM [Sheet1$] IN "C:\Data\Imports\prices.xls" "Excel 8.0;";
SELECT Products.ProductName, Categories.CategoryName FROM Categories, Products WHERE Categories.CategoryID = Products.CategoryID;
CREATE TABLE Suppliers2 (SupplierID COUNTER CONSTRAINT PK_Suppliers2 PRIMARY KEY, CompanyName TEXT(40) NOT NULL, Phone TEXT(24), Rating BYTE, Notes MEMO, Created DATETIME, Active YESNO);
ALTER TABLE Suppliers2 ADD COLUMN Fax TEXT(24);
ALTER TABLE Suppliers2 ALTER COLUMN Notes LONGTEXT;
ALTER TABLE Orders ADD CONSTRAINT FK_Orders_Shippers FOREIGN KEY (ShipVia) REFERENCES Shippers (ShipperID);
ALTER TABLE Suppliers2 DROP COLUMN Rating;
@@@@
CREATE INDEX idxCompany ON Suppliers2 (CompanyName);
CREATE UNIQUE INDEX idxPhone ON Suppliers2 (Phone) WITH IGNORE NULL;
DROP TABLE Suppliers2;
SELECT Orders.OrderID, [Order Details].ProductID FROM Orders INNER JOIN [Order Details] ON (Orders.OrderID = [Order Details].OrderID) AND (Orders.ShipVia = 1);
SELECT Customers.CustomerID FROM Customers LEFT JOIN Orders ON Customers.CustomerID = Orders.CustomerID WHERE Orders.OrderID Is Null;
SELECT First(OrderDate) AS FirstOrder, Last(OrderDate) AS LastOrder FROM Orders WITH OWNERACCESS OPTION;
SELECT Employees.EmployeeID, Employees.LastName FROM Employees WHERE Employees.HireDate > #2020-06-15 08:30:00#;
@@@@
SELECT CStr([OrderID]) & "-" & Right("000" & [LineNo], 3) AS LineKey FROM [Order Details];
SELECT Count(*) AS N FROM (SELECT DISTINCT Country FROM Customers) AS C;
@@@@
SELECT Orders.OrderID, Sum([Order Details].[UnitPrice]*[Quantity]*(1-[Discount])) AS Subtotal FROM Orders INNER JOIN [Order Details] ON Orders.OrderID = [Order Details].OrderID GROUP BY Orders.OrderID;
SELECT [Products].[ProductName] FROM [Products] WHERE (([Products].[Discontinued])=No) ORDER BY [Products].[ProductName];
SELECT Customers.* FROM Customers WHERE (((Customers.City)="London" Or (Customers.City)="Paris"));
SELECT Employees.LastName, Count(Orders.OrderID) AS CountOfOrderID FROM Employees INNER JOIN Orders ON Employees.EmployeeID = Orders.EmployeeID GROUP BY Employees.LastName ORDER BY Count(Orders.OrderID) DESC;
SELECT * FROM Orders WHERE OrderDate = Date() - 1;
SELECT Products.ProductName, Products.UnitPrice FROM Products WHERE Products.UnitPrice > (SELECT Avg(UnitPrice) FROM Products);
SELECT Int([Freight]) AS WholeFreight, Round([Freight], 1) AS R, Val([PostalCode]) AS Zip, CDate([ShippedText]) AS Shipped FROM Orders;
SELECT Mid([ProductName], 1, 3) AS Prefix, InStr([ProductName], " ") AS Sp, UCase([ProductName]) AS U FROM Products;
@@@@
SELECT IIf(IsNull([Region]), "n/a", [Region]) AS Reg FROM Customers;
SELECT Orders.OrderID FROM Orders WHERE Orders.OrderID Not In (SELECT OrderID FROM [Order Details]);
SELECT TOP 1 OrderDate FROM Orders ORDER BY OrderDate;
SELECT Categories.CategoryName, Products.ProductName FROM Categories RIGHT JOIN Products ON Categories.CategoryID = Products.CategoryID;
SELECT Customers.CompanyName, Orders.OrderDate FROM Customers INNER JOIN (Orders INNER JOIN [Order Details] ON Orders.OrderID = [Order Details].OrderID) ON Customers.CustomerID = Orders.CustomerID;
SELECT * FROM Products WHERE ProductName Like "[A-C]*" AND ProductName Not Like "*test*";
SELECT ProductID, UnitPrice Mod 10 AS Rem, UnitPrice \ 10 AS Tens FROM Products;
INSERT INTO Log ( Msg, At ) SELECT "Started", Now();
@@@@
UPDATE Customers SET Customers.Region = Null WHERE Customers.Region = "";
UPDATE [Order Details] SET Discount = 0.1 WHERE ProductID In (1, 2, 3);
DELETE FROM Log WHERE At < Now() - 30;
DELETE DISTINCTROW Orders.* FROM Orders LEFT JOIN Customers ON Orders.CustomerID = Customers.CustomerID WHERE Customers.CustomerID Is Null;
SELECT * FROM Orders WHERE ShipCountry = [Which country?];
SELECT Year([OrderDate]) AS Yr, DatePart("q", [OrderDate]) AS Qtr, Sum(Freight) AS TotalFreight FROM Orders GROUP BY Year([OrderDate]), DatePart("q", [OrderDate]);
PARAMETERS pStart DateTime, pMax Long;
SELECT TOP 100 * FROM Orders WHERE OrderDate >= pStart;
@@@@
SELECT Count(*) FROM MSysObjects WHERE Type = 1 AND Left([Name], 4) <> "MSys";
CREATE TABLE Tags (TagID AUTOINCREMENT PRIMARY KEY, TagName VARCHAR(50) NOT NULL UNIQUE, Weight DOUBLE DEFAULT 1, Price CURRENCY);
ALTER TABLE Tags ADD CONSTRAINT UQ_Tags UNIQUE (TagName, Weight);
SELECT Orders.* FROM Orders WHERE Orders.OrderID = [Forms]![Orders]![OrderID] AND Orders.Status = [Forms]!Orders!cboStatus;
@@@@
SELECT * FROM Orders WHERE (OrderDate Between [Forms]![frmReport]![txtFrom] And [Forms]![frmReport]![txtTo]) Or [Forms]![frmReport]![txtFrom] Is Null;
SELECT Customers.CompanyName INTO [tmpCustomers] IN "C:\Temp\scratch.accdb" FROM Customers;
SELECT a.ID, b.ID FROM tblA AS a INNER JOIN tblB AS b ON (a.Start <= b.Day) AND (a.End >= b.Day);
SELECT * FROM Orders WHERE EXISTS (SELECT * FROM [Order Details] WHERE [Order Details].OrderID = Orders.OrderID);
SELECT IIf([Qty] > 100, "Bulk", IIf([Qty] > 10, "Medium", "Small")) AS Size FROM [Order Details];
SELECT Count(*) AS Cnt FROM (SELECT DISTINCT CustomerID FROM Orders WHERE Year(OrderDate) = Year(Date()));
@@@@
SELECT Orders.* FROM Orders ORDER BY Orders.OrderDate DESC , Orders.OrderID;
ALTER TABLE tblA ADD PRIMARY KEY (ID);
ALTER TABLE tblA ADD CONSTRAINT pkA PRIMARY KEY (ID);
ALTER TABLE tblA ALTER COLUMN ID COUNTER(1, 1);
CREATE TABLE tblLog (ID AUTOINCREMENT CONSTRAINT pkLog PRIMARY KEY, Msg TEXT(255) WITH COMPRESSION, At DATETIME NOT NULL);
SELECT * FROM Orders WHERE Shipped = True AND Paid = Yes AND Cancelled = False;
@@@@
SELECT [Last Name] & ", " & [First Name] AS [Full Name] FROM Employees ORDER BY [Last Name];
SELECT OrderID FROM Orders WHERE OrderDate > #2024-01-01# AND OrderDate <= #3/31/2024 11:59:59 PM#;
SELECT Sum([Amount]) AS Total FROM Payments HAVING Sum([Amount]) > 0;
SELECT CustomerID, Max(OrderDate) AS LastOrder FROM Orders GROUP BY CustomerID HAVING Max(OrderDate) < DateAdd("yyyy", -1, Date());
UPDATE Products SET UnitsInStock = UnitsInStock - (SELECT Sum(Quantity) FROM [Order Details] WHERE ProductID = Products.ProductID);
INSERT INTO tblLog (Msg) VALUES ([Enter message]);
@@@@
DELETE tblA.* FROM tblA INNER JOIN tblB ON tblA.ID = tblB.ID;
SELECT TOP 10 PERCENT CompanyName FROM Customers ORDER BY CompanyName;
SELECT * FROM [Orders Qry] WHERE [Orders Qry].[Order Date] = Date();
SELECT DISTINCT Left([CompanyName], 1) AS Letter FROM Customers;
SELECT Avg([Freight]) AS AvgFreight, Count([OrderID]) AS N FROM Orders WHERE [ShipCountry] In ("USA", "Canada", "Mexico");
SELECT Format([Amount], "Currency") AS Amt, CCur([Amount]) AS C2, CLng([Qty]) AS Q FROM Payments;
@@@@
TRANSFORM Sum(Amount) SELECT Region FROM Sales GROUP BY Region PIVOT "Q" & DatePart("q", SaleDate);
